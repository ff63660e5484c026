#include "mdlSeedInventoryAccounts.h"
#include "SeedTable.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"
#include <QHash>
#include <QSet>
#include <span>

namespace mdlSeedInventoryAccounts {

namespace {

struct GroupRow {
    const char* name;
    const char* mainType;  // as the account-group form shows it; empty: left unset
    const char* groupType; // the nature the financial statements read
};

constexpr GroupRow kGroups[] = {
    {"Inventory Assets", "Asset", "ASSET"},
    {"Sales Revenue", "Income", "INCOME"},
    {"Cost of Goods Sold", "Expense", "EXPENSE"},
    {"Tax Liabilities", "Liability", "LIABILITY"},
    {"Tax Assets", "Asset", "ASSET"},
};

// The groups the inventory documents post under; a group of the name reused whatever its type.
constexpr GroupRow kPostingGroups[] = {
    {"Sales Income", "", "INCOME"},          {"Cost of Sales", "", "EXPENSE"},
    {"Current Assets", "", "ASSET"},         {"Current Liabilities", "", "LIABILITY"},
    {"Accounts Receivable", "", "ASSET"},    {"Accounts Payable", "", "LIABILITY"},
    {"Cash & Bank", "", "ASSET"},
};

struct HeadRow {
    const char* group;
    const char* name;
    const char* code;
};

// Codes stay clear of the default chart of accounts and of the inventory posting
// heads, which use 1001-1201, 1301-1302, 1401, 2101-2203, 4001-4010, 4910, 5001-5003, 5101 and
// 5301-5303; "Tax Payable - Sales" and "Tax Receivable - Purchase" are posting heads too and keep
// their codes.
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

// The heads the inventory documents post to, one a role. A head of the name made earlier (by the
// catalogue above or by hand) keeps its group, code and state.
constexpr HeadRow kPostingHeads[] = {
    {"Sales Income", "Sales of Goods", "4010"},
    {"Sales Income", "Sales Revenue", "4001"},
    {"Cost of Sales", "Cost of Goods Sold", "5101"},
    {"Current Assets", "Inventory", "1301"},
    {"Current Liabilities", "Tax Payable - Sales", "2202"},
    {"Accounts Receivable", "Accounts Receivable", "1201"},
    {"Accounts Payable", "Accounts Payable", "2101"},
    {"Current Assets", "Tax Receivable - Purchase", "1401"},
    {"Cash & Bank", "Cash in Hand", "1001"},
    {"Cost of Sales", "Discount Allowed", "5301"},
    {"Sales Income", "Purchase Returns", "4910"},
    {"Cost of Sales", "Stock Adjustments", "5302"},
    {"Cost of Sales", "Purchase Price Difference", "5303"},
    {"Current Liabilities", "Landed Costs Payable", "2203"},
    {"Current Assets", "Goods in Transit", "1302"},
};

bool InsertGroups(int tenantID, std::span<const GroupRow> groups)
{
    QList<QVariantList> rows;
    for (const GroupRow& g : groups)
        rows << QVariantList{QString::fromLatin1(g.name),
                             *g.mainType ? QVariant(QString::fromLatin1(g.mainType)) : QVariant(),
                             QString::fromLatin1(g.groupType), 1, 1};
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountGroup"),
                                    {QStringLiteral("GroupName"), QStringLiteral("MainType"),
                                     QStringLiteral("GroupType"), QStringLiteral("IsSystem"),
                                     QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

// The tenant's group of each name (the oldest when there are several), or nothing on failure.
std::optional<QHash<QString, int>> GroupIds(int tenantID, std::span<const GroupRow> groups)
{
    QHash<QString, int> ids;
    for (const GroupRow& g : groups) {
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

// `opening` also writes an opening balance of 0 on the debit side; with `profitAndLossOnly` a
// name counts as there only on a head of an income or expense group.
bool InsertHeads(int tenantID, const QHash<QString, int>& groupIds, std::span<const HeadRow> heads, bool opening,
                 bool profitAndLossOnly = false)
{
    const std::optional<db::Recordset> existing = gConn.Query(
        QStringLiteral("SELECT h.AccountName, h.AccountCode, %1 AS InProfitAndLoss FROM tbl_AccountHead h "
                       "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID "
                       "WHERE h.TenantID = ?")
            .arg(kInProfitAndLossSql),
        {tenantID});
    if (!existing)
        return false;
    QSet<QString> names, codes;
    for (db::Recordset rs = *existing; !rs.Eof(); rs.MoveNext()) {
        if (!profitAndLossOnly || rs.Int(QStringLiteral("InProfitAndLoss")) == 1)
            names.insert(rs.Text(QStringLiteral("AccountName")).toUpper());
        codes.insert(rs.Text(QStringLiteral("AccountCode")).trimmed());
    }
    QStringList columns{QStringLiteral("AccountName"), QStringLiteral("AccountGroupID"), QStringLiteral("AccountCode"),
                        QStringLiteral("IsSystem"), QStringLiteral("IsActive")};
    if (opening)
        columns << QStringLiteral("OpeningBalance") << QStringLiteral("OpeningType");
    QList<QVariantList> rows;
    for (const HeadRow& h : heads) {
        const QString name = QString::fromLatin1(h.name);
        if (names.contains(name.toUpper()))
            continue;
        names.insert(name.toUpper());
        QVariantList row{name, groupIds.value(QString::fromLatin1(h.group)),
                         FreeCode(QString::fromLatin1(h.code), codes), 1, 1};
        if (opening)
            row << 0 << QStringLiteral("DR");
        rows << row;
    }
    // Its namesake elsewhere would stop the insert that skips taken names.
    if (profitAndLossOnly) {
        for (const QVariantList& row : rows)
            if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_AccountHead (%1, TenantID) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), db::ValueMarks(columns.size() + 1)),
                               row + QVariantList{tenantID}))
                return false;
        return true;
    }
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountHead"), columns, 1, rows,
                                    {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

// Groups and heads of one tenant go in together or not at all.
bool SeedAccounts(int tenantID, std::span<const GroupRow> groups, std::span<const HeadRow> heads, bool opening,
                  bool profitAndLossOnly = false)
{
    db::Transaction tx(gConn);
    if (!tx.Active() || !InsertGroups(tenantID, groups))
        return false;
    const std::optional<QHash<QString, int>> groupIds = GroupIds(tenantID, groups);
    if (!groupIds || !InsertHeads(tenantID, *groupIds, heads, opening, profitAndLossOnly))
        return false;
    return tx.Commit();
}

} // namespace

bool SeedInventoryAccounts(int tenantID)
{
    return SeedAccounts(tenantID, kGroups, kHeads, false);
}

namespace {

// The posting heads but those of `kept` (names, case-blind).
QList<HeadRow> PostingHeadsBut(const QStringList& kept)
{
    QList<HeadRow> heads;
    for (const HeadRow& h : kPostingHeads)
        if (!kept.contains(QString::fromLatin1(h.name), Qt::CaseInsensitive))
            heads << h;
    return heads;
}

} // namespace

bool SeedPostingAccounts(int tenantID, const QStringList& kept)
{
    // System-wide rows live under tenant 0; a chart of accounts never does.
    if (tenantID <= 0)
        return true;
    const QList<HeadRow> heads = PostingHeadsBut(kept);
    return SeedAccounts(tenantID, kPostingGroups, heads, true);
}

std::optional<bool> HasPostingAccounts(int tenantID, const QStringList& kept)
{
    if (tenantID <= 0)
        return true;
    QVariantList params{tenantID};
    QSet<QString> groups, heads;
    for (const GroupRow& g : kPostingGroups) {
        params << QString::fromLatin1(g.name);
        groups.insert(QString::fromLatin1(g.name).toUpper());
    }
    params << tenantID;
    const QList<HeadRow> wanted = PostingHeadsBut(kept);
    for (const HeadRow& h : wanted) {
        params << QString::fromLatin1(h.name);
        heads.insert(QString::fromLatin1(h.name).toUpper());
    }
    // Names compare case-blind on both databases, as seeding matches them.
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT (SELECT COUNT(DISTINCT UPPER(GroupName)) FROM tbl_AccountGroup WHERE TenantID = ? "
                       "AND GroupName IN (%1)), (SELECT COUNT(DISTINCT UPPER(AccountName)) FROM tbl_AccountHead "
                       "WHERE TenantID = ? AND AccountName IN (%2))")
            .arg(db::ValueMarks(std::size(kPostingGroups)), db::ValueMarks(wanted.size())),
        params);
    if (!rs)
        return std::nullopt;
    return !rs->Eof() && rs->Value(0).toInt() == groups.size() && rs->Value(1).toInt() == heads.size();
}

bool SeedStockAdjustmentHead(int tenantID)
{
    if (tenantID <= 0)
        return true;
    constexpr GroupRow group[] = {{"Cost of Sales", "", "EXPENSE"}};
    constexpr HeadRow head[] = {{"Cost of Sales", "Stock Adjustments", "5302"}};
    return SeedAccounts(tenantID, group, head, true, true);
}

int StockAdjustmentHeadId(int tenantID)
{
    const std::optional<int> id = mdlSeedInventory::FirstInt(
        QStringLiteral("SELECT h.AccountHeadID FROM tbl_AccountHead h LEFT JOIN tbl_AccountGroup g "
                       "ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID WHERE h.TenantID = ? "
                       "AND COALESCE(h.IsActive, 1) = 1 AND h.AccountName = 'Stock Adjustments' AND %1 = 1 "
                       "ORDER BY h.AccountHeadID LIMIT 1")
            .arg(kInProfitAndLossSql),
        {tenantID});
    return id.value_or(0);
}

QString LossHeadSql(const QString& row)
{
    return QStringLiteral(
               "(SELECT p.AccountHeadID FROM tbl_AccountHead p LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = "
               "p.AccountGroupID AND g.TenantID = p.TenantID WHERE %1.RefType IN ('STOCKADJ', 'STOCKTAKE') "
               "AND p.TenantID = %1.TenantID AND COALESCE(p.IsActive, 1) = 1 AND p.AccountName = 'Stock Adjustments' "
               "AND %2 = 1 AND EXISTS (SELECT 1 FROM tbl_AccountHead h LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID "
               "= h.AccountGroupID AND g.TenantID = h.TenantID WHERE h.AccountHeadID = %1.AccountHeadID AND "
               "h.AccountName = 'Stock Adjustments' AND %2 = 0) ORDER BY p.AccountHeadID LIMIT 1)")
        .arg(row, kInProfitAndLossSql);
}

bool SeedPostingAccountsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant([](int tenant) { return SeedPostingAccounts(tenant); });
}

bool SeedInventoryAccountsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedInventoryAccounts);
}

} // namespace mdlSeedInventoryAccounts
