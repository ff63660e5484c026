#include "inventory/mdlInventoryGL_V524.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/SeedTable.h"
#include "services/mdlAuditLog.h"

namespace mdlInventoryGL_V524 {

namespace {

struct InventoryGroup {
    const char* name;
    const char* groupType;
};

constexpr InventoryGroup kInventoryGroups[] = {
    {"Sales Income", "INCOME"},          {"Cost of Sales", "EXPENSE"},         {"Current Assets", "ASSET"},
    {"Current Liabilities", "LIABILITY"}, {"Accounts Receivable", "ASSET"},     {"Accounts Payable", "LIABILITY"},
    {"Cash & Bank", "ASSET"},
};

struct InventoryHead {
    const char* name;
    const char* group;
    const char* code; // a label only: no head is ever looked up by its code
};

constexpr InventoryHead kInventoryHeads[] = {
    {"Sales of Goods", "Sales Income", "4010"},
    {"Sales Revenue", "Sales Income", "4001"},
    {"Cost of Goods Sold", "Cost of Sales", "5101"},
    {"Inventory", "Current Assets", "1301"},
    {"Tax Payable", "Current Liabilities", "2201"},
    {"Tax Payable - Sales", "Current Liabilities", "2202"},
    {"Accounts Receivable", "Accounts Receivable", "1201"},
    {"Accounts Payable", "Accounts Payable", "2101"},
    {"Cash in Hand", "Cash & Bank", "1001"},
    {"Discount Allowed", "Cost of Sales", "5301"},
    {"Purchase Returns", "Sales Income", "4910"},
};

QVariantMap TenantColumn()
{
    return {{QStringLiteral("TenantID"), gTenantID}};
}

bool EnsureGroups()
{
    QList<QVariantList> rows;
    for (const InventoryGroup& g : kInventoryGroups)
        rows << QVariantList{QString::fromLatin1(g.name), QString::fromLatin1(g.groupType), 1, 1};
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountGroup"),
                                    {QStringLiteral("GroupName"), QStringLiteral("GroupType"),
                                     QStringLiteral("IsSystem"), QStringLiteral("IsActive")},
                                    1, rows, TenantColumn())
        >= 0;
}

// A head whose group cannot be found is not made.
bool EnsureHeads()
{
    QList<QVariantList> rows;
    for (const InventoryHead& h : kInventoryHeads) {
        auto group = gConn.Query(QStringLiteral("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = ? "
                                                "AND GroupName = ? ORDER BY AccountGroupID LIMIT 1"),
                                 {gTenantID, QString::fromLatin1(h.group)});
        if (!group)
            return false;
        if (group->Eof())
            continue;
        rows << QVariantList{QString::fromLatin1(h.name), group->Int(QStringLiteral("AccountGroupID")),
                             QString::fromLatin1(h.code), 0, QStringLiteral("DR"), 1, 1};
    }
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountHead"),
                                    {QStringLiteral("AccountName"), QStringLiteral("AccountGroupID"),
                                     QStringLiteral("AccountCode"), QStringLiteral("OpeningBalance"),
                                     QStringLiteral("OpeningType"), QStringLiteral("IsSystem"),
                                     QStringLiteral("IsActive")},
                                    1, rows, TenantColumn())
        >= 0;
}

// The first active head of the tenant whose name matches (`op` is "=" or "LIKE").
int FindAccount(const char* op, const QString& name)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                         "AND COALESCE(IsActive, 1) = 1 AND AccountName %1 ? "
                                         "ORDER BY AccountHeadID LIMIT 1")
                              .arg(QLatin1String(op)),
                          {gTenantID, name});
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("AccountHeadID")) : 0;
}

int FindAccountByName(const QString& name)
{
    return FindAccount("=", name);
}

int FindAccountByPattern(const QString& pattern)
{
    return FindAccount("LIKE", pattern);
}

// The role's own name, then each pattern (a plain name matches itself); when none finds
// a head, the standard heads are made and the role's own name is looked up once more.
int ResolveRole(const QString& standardName, const QStringList& patterns)
{
    if (const int head = FindAccountByName(standardName))
        return head;
    for (const QString& pattern : patterns)
        if (const int head = FindAccountByPattern(pattern))
            return head;
    EnsureInventoryAccounts();
    return FindAccountByName(standardName);
}

} // namespace

void EnsureInventoryAccounts()
{
    if (gTenantID == 0)
        return;
    {
        db::Transaction tx(gConn);
        if (tx.Active() && EnsureGroups() && EnsureHeads() && tx.Commit())
            return;
    }
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_AccountHead"), QStringLiteral("ENSURE_INV"), 0, gUserID,
                               QStringLiteral("EnsureInventoryAccounts: ") + gConn.LastError());
}

int GetSalesAccountID()
{
    return ResolveRole(QStringLiteral("Sales of Goods"), {QStringLiteral("Sales Revenue"), QStringLiteral("Sales%")});
}

int GetInventoryAccountID()
{
    return ResolveRole(QStringLiteral("Inventory"), {QStringLiteral("Inventory%"), QStringLiteral("Stock%")});
}

int GetCashAccountID()
{
    return ResolveRole(QStringLiteral("Cash in Hand"), {QStringLiteral("Cash%")});
}

int GetReceivablesAccountID()
{
    return ResolveRole(QStringLiteral("Accounts Receivable"), {QStringLiteral("Account%Receivable%")});
}

int GetCustomerAccountID(int partyId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                          {partyId, gTenantID});
    if (rs && !rs->Eof())
        if (const int head = rs->Int(QStringLiteral("AccountHeadID")); head > 0)
            return head;
    return GetReceivablesAccountID();
}

} // namespace mdlInventoryGL_V524
