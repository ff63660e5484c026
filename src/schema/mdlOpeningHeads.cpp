/*
 * Merges each tenant's ledger head of the older name into the opening equity head and can move
 * rows that reach the emptied head afterwards. BringOpeningHeadsTogether picks one older head per
 * tenant and hands it to BringTogether, which renames it, empties it or leaves it. MergedHeadSql
 * and MoveRowsOffMergedHeads then recognise an emptied head by its name and its inactive flag. The
 * search for the equity head is written twice, with bound values in EquityHeadSql and as a
 * subquery in MergedHeadSql, and both must keep choosing the same row.
 */
#include "mdlOpeningHeads.h"
#include "mdlStartupStep.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlOpeningHeads {

namespace {

const QString kOlderName = QStringLiteral("OPENING BALANCE");

struct Head {
    int id = 0;
    int group = 0;
};

// False means the query failed. A tenant without an equity head gives true and leaves `head` at id
// 0, which BringTogether takes as "none".
bool ReadEquityHead(int tenant, Head* head)
{
    auto rs = gConn.Query(EquityHeadSql(), EquityHeadParams(tenant));
    if (!rs)
        return false;
    if (!rs->Eof())
        *head = {rs->Int(QStringLiteral("AccountHeadID")), rs->Int(QStringLiteral("AccountGroupID"))};
    return true;
}

// 1 when the tenant's older head was brought together, 0 when it stays apart, -1 on failure.
int BringTogether(const Head& older, int tenant)
{
    Head equity;
    if (!ReadEquityHead(tenant, &equity))
        return -1;
    // With no equity head the older one becomes it. Its ledger rows keep their head id, and a
    // later run no longer finds the head by the older name.
    if (equity.id == 0)
        return gConn.Execute(QStringLiteral("UPDATE tbl_AccountHead SET AccountName = ?, AccountCode = ? "
                                            "WHERE AccountHeadID = ? AND TenantID = ?"),
                             {kEquityName, kEquityCode, older.id, tenant})
            ? 1
            : -1;
    // The ids are equal when the older-named head already carries the equity code. A different
    // group stays apart because moving rows would shift figures between groups.
    if (equity.id == older.id || equity.group != older.group)
        return 0;
    int moved = 0;
    int emptied = 0;
    // The rows move before the head is made inactive, and a failed move skips the second
    // statement, so a head is not switched off here with its rows still on it.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET AccountHeadID = ? WHERE AccountHeadID = ? AND TenantID = ?"),
                       {equity.id, older.id, tenant}, nullptr, &moved)
        || !gConn.Execute(QStringLiteral("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ? "
                                         "AND TenantID = ? AND COALESCE(IsActive, 1) <> 0"),
                          {older.id, tenant}, nullptr, &emptied))
        return -1;
    // A repeat run moves 0 rows and finds the head already inactive, so the tenant is not counted
    // again.
    return (moved > 0 || emptied > 0) ? 1 : 0;
}

} // namespace

const QString& EquityHeadSql()
{
    // The coded head sorts first whatever its id: with an uncoded head 5 and a coded head 40, the
    // result is 40.
    static const QString sql = QStringLiteral(
        "SELECT AccountHeadID, AccountGroupID, AccountCode FROM tbl_AccountHead WHERE TenantID = ? "
        "AND (AccountCode = ? OR (AccountName = ? AND COALESCE(AccountCode, '') = '')) "
        "ORDER BY CASE WHEN AccountCode = ? THEN 0 ELSE 1 END, AccountHeadID LIMIT 1");
    return sql;
}

QVariantList EquityHeadParams(int tenantId)
{
    // The order follows the question marks in EquityHeadSql; the code is bound twice, for the
    // filter and for the sort.
    return {tenantId, kEquityCode, kEquityName, kEquityCode};
}

QString MergedHeadSql(const QString& row)
{
    const QString equity = QStringLiteral("(SELECT q.AccountHeadID FROM tbl_AccountHead q WHERE q.TenantID = o.TenantID "
                                          "AND (q.AccountCode = '%1' OR (q.AccountName = '%2' AND COALESCE(q.AccountCode, '') = '')) "
                                          "ORDER BY CASE WHEN q.AccountCode = '%1' THEN 0 ELSE 1 END, q.AccountHeadID LIMIT 1)")
                               .arg(kEquityCode, kEquityName);
    // The inner join gives no row, hence NULL, when the equity head is missing, is the older head
    // itself or belongs to another group.
    return QStringLiteral("(SELECT e.AccountHeadID FROM tbl_AccountHead o JOIN tbl_AccountHead e ON e.AccountHeadID = %1 "
                          "AND e.AccountGroupID = o.AccountGroupID AND e.AccountHeadID <> o.AccountHeadID "
                          "WHERE o.AccountHeadID = %2.AccountHeadID AND o.TenantID = %2.TenantID AND o.AccountName = '%3' "
                          "AND COALESCE(o.IsActive, 1) = 0)")
        .arg(equity, row, kOlderName);
}

bool MoveRowsOffMergedHeads(const QString& rows)
{
    if (!db::TableExists(QStringLiteral("tbl_AccountHead")))
        return true;
    const QString merged = MergedHeadSql(QStringLiteral("tbl_Ledger"));
    // The IS NOT NULL test keeps a row from being given an empty head. `rows` is pasted in without
    // brackets, so a condition containing OR must bring its own.
    return mdlStartupStep::UpdateWhereNeeded(
        QStringLiteral("tbl_Ledger"), QStringLiteral("AccountHeadID = ") + merged,
        QStringLiteral("%3 AND AccountHeadID IN (SELECT h.AccountHeadID FROM tbl_AccountHead h WHERE h.AccountName = '%1' "
                       "AND COALESCE(h.IsActive, 1) = 0) AND %2 IS NOT NULL")
            .arg(kOlderName, merged, rows));
}

int BringOpeningHeadsTogether()
{
    if (!db::TableExists(QStringLiteral("tbl_AccountHead")) || !db::TableExists(QStringLiteral("tbl_Ledger")))
        return 0;
    // The first head of the older name per tenant, as the older party form took it.
    auto rs = gConn.Query(QStringLiteral("SELECT h.TenantID, h.AccountHeadID, h.AccountGroupID FROM tbl_AccountHead h "
                                         "WHERE h.AccountName = ? AND h.AccountHeadID = (SELECT MIN(o.AccountHeadID) "
                                         "FROM tbl_AccountHead o WHERE o.TenantID = h.TenantID AND o.AccountName = ?) "
                                         "ORDER BY h.TenantID"),
                          {kOlderName, kOlderName});
    if (!rs)
        return -1;
    // The result is read to its end before BringTogether starts changing the table it came from.
    QList<std::pair<int, Head>> olderHeads;
    for (; !rs->Eof(); rs->MoveNext())
        olderHeads.append({rs->Int(QStringLiteral("TenantID")),
                           {rs->Int(QStringLiteral("AccountHeadID")), rs->Int(QStringLiteral("AccountGroupID"))}});
    int changed = 0;
    for (const auto& [tenant, older] : olderHeads) {
        // BringTogether gives 0 or 1 for one head per tenant, so the sum is a number of tenants.
        // The first failure ends the loop and later tenants are not tried.
        const int done = BringTogether(older, tenant);
        if (done < 0)
            return -1;
        changed += done;
    }
    return changed;
}

} // namespace mdlOpeningHeads
