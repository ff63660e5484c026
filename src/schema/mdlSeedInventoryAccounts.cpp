#include "mdlSeedInventoryAccounts.h"
#include "SeedTable.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"
#include <QHash>
#include <QSet>

namespace mdlSeedInventoryAccounts {

namespace {

struct GroupRow {
    const char* name;
    const char* mainType;  // as the account-group form shows it
    const char* groupType; // the nature the financial statements read
};

constexpr GroupRow kGroups[] = {
    {"Inventory Assets", "Asset", "ASSET"},
    {"Sales Revenue", "Income", "INCOME"},
    {"Cost of Goods Sold", "Expense", "EXPENSE"},
    {"Tax Liabilities", "Liability", "LIABILITY"},
    {"Tax Assets", "Asset", "ASSET"},
};

struct HeadRow {
    const char* group;
    const char* name;
    const char* code;
};

// Codes stay clear of the default chart of accounts and of the inventory posting
// heads, which use 1001-1201, 1301, 2101-2202, 4001-4010, 4910, 5001-5003, 5101 and
// 5301; "Tax Payable - Sales" is one of those posting heads and keeps its code.
constexpr HeadRow kHeads[] = {
    {"Inventory Assets", "Stock-in-Hand", "1311"},
    {"Inventory Assets", "Goods in Transit", "1312"},
    {"Inventory Assets", "Stock Adjustments", "1313"},
    {"Sales Revenue", "Sales - Products", "4101"},
    {"Sales Revenue", "Sales - POS Cash", "4102"},
    {"Sales Revenue", "Sales Discounts", "4103"},
    {"Sales Revenue", "Sales Returns", "4104"},
    {"Cost of Goods Sold", "Purchases", "5201"},
    {"Cost of Goods Sold", "Purchase Returns", "5202"},
    {"Cost of Goods Sold", "Purchase Discounts", "5203"},
    {"Cost of Goods Sold", "COGS", "5204"},
    {"Tax Liabilities", "Tax Payable - Sales", "2202"},
    {"Tax Assets", "Tax Receivable - Purchase", "1401"},
};

bool InsertGroups(int tenantID)
{
    QList<QVariantList> rows;
    for (const GroupRow& g : kGroups)
        rows << QVariantList{QString::fromLatin1(g.name), QString::fromLatin1(g.mainType),
                             QString::fromLatin1(g.groupType), 1, 1};
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountGroup"),
                                    {QStringLiteral("GroupName"), QStringLiteral("MainType"),
                                     QStringLiteral("GroupType"), QStringLiteral("IsSystem"),
                                     QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

// The tenant's group of each seeded name (the oldest when there are several), or nothing on failure.
std::optional<QHash<QString, int>> GroupIds(int tenantID)
{
    QHash<QString, int> ids;
    for (const GroupRow& g : kGroups) {
        const std::optional<int> id = mdlSeedInventory::FirstInt(
            QStringLiteral("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = ? "
                           "ORDER BY AccountGroupID LIMIT 1"),
            {tenantID, QString::fromLatin1(g.name)});
        if (!id || *id == 0)
            return std::nullopt;
        ids.insert(QString::fromLatin1(g.name), *id);
    }
    return ids;
}

// A head the tenant lacks takes its listed code, or the next number up when another
// head of the tenant holds that code already.
QString FreeCode(const QString& code, QSet<QString>& used)
{
    QString candidate = code;
    for (int n = code.toInt(); used.contains(candidate); )
        candidate = QString::number(++n);
    used.insert(candidate);
    return candidate;
}

bool InsertHeads(int tenantID, const QHash<QString, int>& groupIds)
{
    const std::optional<db::Recordset> existing = gConn.Query(
        QStringLiteral("SELECT AccountName, AccountCode FROM tbl_AccountHead WHERE TenantID = ?"), {tenantID});
    if (!existing)
        return false;
    QSet<QString> names, codes;
    for (db::Recordset rs = *existing; !rs.Eof(); rs.MoveNext()) {
        names.insert(rs.Text(QStringLiteral("AccountName")).toUpper());
        codes.insert(rs.Text(QStringLiteral("AccountCode")).trimmed());
    }
    QList<QVariantList> rows;
    for (const HeadRow& h : kHeads) {
        const QString name = QString::fromLatin1(h.name);
        if (names.contains(name.toUpper()))
            continue;
        rows << QVariantList{name, groupIds.value(QString::fromLatin1(h.group)),
                             FreeCode(QString::fromLatin1(h.code), codes), 1, 1};
    }
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountHead"),
                                    {QStringLiteral("AccountName"), QStringLiteral("AccountGroupID"),
                                     QStringLiteral("AccountCode"), QStringLiteral("IsSystem"),
                                     QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

} // namespace

bool SeedInventoryAccounts(int tenantID)
{
    // Groups and heads of one tenant go in together or not at all.
    db::Transaction tx(gConn);
    if (!tx.Active() || !InsertGroups(tenantID))
        return false;
    const std::optional<QHash<QString, int>> groupIds = GroupIds(tenantID);
    if (!groupIds || !InsertHeads(tenantID, *groupIds))
        return false;
    return tx.Commit();
}

bool SeedInventoryAccountsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedInventoryAccounts);
}

} // namespace mdlSeedInventoryAccounts
