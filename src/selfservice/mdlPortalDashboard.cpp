#include "mdlPortalDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "selfservice/mdlPartyCommission.h"
#include "selfservice/mdlPartyLedger.h"
#include <QStringList>

namespace mdlPortalDashboard {

namespace {

QVariant PartyScalar(const char* sql, QVariantList params = {})
{
    params.prepend(gPartyID);
    params.prepend(gTenantID);
    return ExecScalar(QString::fromLatin1(sql), params);
}

} // namespace

Cards LoadCards(const QDate& today)
{
    Cards c;
    c.balance = mdlPartyLedger::Balance();
    c.receiptsThisYear = Currency::FromVariant(
        PartyScalar("SELECT SUM(TotalAmount) FROM tbl_Receipt WHERE TenantID = ? AND PartyID = ? "
                    "AND ReceiptDate >= ? AND IsCancelled = 0",
                    {db::DateText(QDate(today.year(), 1, 1))}));
    c.commissionEarned = mdlPartyCommission::EarnedTotal();
    c.pendingRequests = PartyScalar("SELECT COUNT(*) FROM tbl_PartyRequest WHERE TenantID = ? AND PartyID = ? "
                                    "AND Status IN ('PENDING', 'OPEN', 'IN_PROGRESS')")
                            .toInt();
    c.creditLimit = Currency::FromVariant(
        PartyScalar("SELECT CreditLimit FROM tbl_Party WHERE TenantID = ? AND PartyID = ?"));
    c.transactions = mdlPartyLedger::RowCount();
    c.commissionPending = mdlPartyCommission::Sum({QStringLiteral("PENDING")});
    auto rs = gConn.Query(QStringLiteral("SELECT TotalAmount, ReceiptDate FROM tbl_Receipt WHERE TenantID = ? "
                                         "AND PartyID = ? AND IsCancelled = 0 "
                                         "ORDER BY ReceiptDate DESC, ReceiptID DESC LIMIT 1"),
                          {gTenantID, gPartyID});
    if (rs && !rs->Eof())
        c.lastPayment = LastPayment{rs->Money(QStringLiteral("TotalAmount")), rs->Date(QStringLiteral("ReceiptDate"))};
    return c;
}

QString PartyTypeText()
{
    auto rs = gConn.Query(QStringLiteral("SELECT IsCustomer, IsSupplier, IsAgent FROM tbl_Party "
                                         "WHERE TenantID = ? AND PartyID = ?"),
                          {gTenantID, gPartyID});
    QStringList types;
    if (rs && !rs->Eof()) {
        if (rs->Bool(QStringLiteral("IsCustomer")))
            types << QStringLiteral("Customer");
        if (rs->Bool(QStringLiteral("IsSupplier")))
            types << QStringLiteral("Supplier");
        if (rs->Bool(QStringLiteral("IsAgent")))
            types << QStringLiteral("Agent");
    }
    return types.isEmpty() ? QStringLiteral("Party") : types.join(QStringLiteral(", "));
}

QString TenantName()
{
    return ExecScalar(QStringLiteral("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"), {gTenantID}).toString();
}

QList<RequestRow> RecentRequests(int limit)
{
    QList<RequestRow> rows;
    auto rs = gConn.Query(QStringLiteral("SELECT CreatedDate, ModuleKey, RequestType, Subject, Status "
                                         "FROM tbl_PartyRequest WHERE TenantID = ? AND PartyID = ? "
                                         "ORDER BY RequestID DESC LIMIT ?"),
                          {gTenantID, gPartyID, limit});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->DateTime(QStringLiteral("CreatedDate")), rs->Text(QStringLiteral("ModuleKey")),
                     rs->Text(QStringLiteral("RequestType")), rs->Text(QStringLiteral("Subject")),
                     rs->Text(QStringLiteral("Status"))});
    return rows;
}

} // namespace mdlPortalDashboard
