#pragma once
// Shared by the dashboard tests: the signed-in tenant of AdminFormTest (its role holding
// the books' view) with a second branch and a second tenant, the tenant's seeded roles on
// demand, and receipts, payments (with their cash rows in the ledger), cheques and parties
// written straight into their tables.
#include "AdminFixture.h"
#include "LedgerDay.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlDashboard.h"
#include "schema/mdlDefaultRoles.h"
#include "services/mdlBooksView.h"

class DashboardTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        annex = AddBranch(QStringLiteral("ANNEX"));
        other = AddTenant("OTHER");
        Grant({mdlBooksView::kRightKey});
    }

public:
    // Signs the fixture's user in with the tenant's seeded role `name`; the fixture's own
    // role holds nothing then and is no seeded one by name, so only seeded roles hold rights.
    void SignInSeededRole(const char* name)
    {
        RevokeAll();
        Exec("UPDATE tbl_Role SET RoleName = 'FIXTURE' WHERE RoleID = ?", {role});
        ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
        gRoleID = Count("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ?",
                        {tenant, QString::fromLatin1(name)});
        ASSERT_GT(gRoleID, 0) << name;
        mdlPermission::LoadActionPermissions(gRoleID);
    }

    static constexpr int kLoginBranch = -1;

    struct Doc {
        QVariant date; // "yyyy-MM-dd[ hh:mm:ss]" or null
        const char* amount = "100";
        bool cancelled = false;
        int branchId = kLoginBranch;
        int tenantId = 0; // the signed-in tenant
        int partyId = 0;
        const char* number = "DOC-1";
    };

    // The document and, while it is live, its row on the tenant's cash head posted at its date.
    int AddDoc(mdlDashboard::DocKind kind, const Doc& d) const
    {
        const bool receipt = kind == mdlDashboard::DocKind::Receipt;
        const int tenantId = d.tenantId ? d.tenantId : tenant;
        const int branchId = d.branchId == kLoginBranch ? branch : d.branchId;
        const QString sql = QStringLiteral("INSERT INTO %1 (TenantID, BranchID, %2, %3, PartyID, TotalAmount, "
                                           "IsCancelled) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                .arg(receipt ? "tbl_Receipt" : "tbl_Payment", receipt ? "ReceiptNo" : "PaymentNo",
                                     receipt ? "ReceiptDate" : "PaymentDate");
        const int id = Insert(sql.toUtf8().constData(),
                              {tenantId, branchId, QString::fromLatin1(d.number), d.date,
                               d.partyId ? QVariant(d.partyId) : QVariant(), QString::fromLatin1(d.amount),
                               d.cancelled ? 1 : 0},
                              receipt ? "ReceiptID" : "PaymentID");
        if (!d.cancelled)
            AddMove(receipt, d.date, d.amount, CashHead(tenantId), tenantId, branchId, receipt ? "RECEIPT" : "PAYMENT", id);
        return id;
    }

    // A ledger row of the head: money in (a debit) or out (a credit).
    void AddMove(bool in, const QVariant& at, const char* amount, int head, int tenantId = 0, int branchId = kLoginBranch,
                 const char* refType = "VOUCHER", int refId = 0) const
    {
        const QString money = QString::fromLatin1(amount);
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, RefType, "
             "RefID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenantId ? tenantId : tenant, branchId == kLoginBranch ? branch : branchId, at, LedgerDayOf(at), head,
              in ? money : QStringLiteral("0"), in ? QStringLiteral("0") : money, QString::fromLatin1(refType), refId});
    }

    // The tenant's head coded CASH, made on first use.
    int CashHead(int tenantId = 0) const
    {
        const int owner = tenantId ? tenantId : tenant;
        const int found = ExecScalar(QStringLiteral("SELECT COALESCE(MAX(AccountHeadID), 0) FROM tbl_AccountHead "
                                                    "WHERE TenantID = ? AND AccountCode = 'CASH'"),
                                     {owner})
                              .toInt();
        return found ? found
                     : Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountCode, IsActive) "
                              "VALUES (?, 'Cash in Hand', 'CASH', 1)",
                              {owner}, "AccountHeadID");
    }

    int AddCheque(const QVariant& status, const char* amount, int tenantId = 0, int branchId = kLoginBranch) const
    {
        return Insert("INSERT INTO tbl_Cheque (TenantID, BranchID, ChequeNo, Amount, Status) VALUES (?, ?, 'CHQ', ?, ?)",
                      {tenantId ? tenantId : tenant, branchId == kLoginBranch ? branch : branchId,
                       QString::fromLatin1(amount), status},
                      "ChequeID");
    }

    // `kinds` holds C for a customer and S for a supplier.
    int AddParty(const char* name, const char* kinds, bool active = true, int tenantId = 0) const
    {
        const QString k = QString::fromLatin1(kinds);
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsActive) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(name), k.contains('C') ? 1 : 0,
                       k.contains('S') ? 1 : 0, active ? 1 : 0},
                      "PartyID");
    }

    int annex = 0;
    int other = 0;
};
