/*
 * Finds stock adjustment and count rows that sit on a "Stock Adjustments" head outside the profit
 * and loss, and moves those of open periods to the right head, tenant by tenant. One grouped read
 * gives the open and closed counts per tenant, MoveTenantRows updates the open rows, and the audit
 * log records the outcome. A moved row no longer matches the search, so a later run passes over
 * it.
 */
#include "inventory/mdlWriteOffRows.h"
#include "core/db/mdlDB.h"
#include "schema/mdlRunOnce.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include "services/mdlAuditLog.h"

namespace mdlWriteOffRows {

namespace {

// Name of the daily mark that keeps the note about closed rows from being written again at each
// start.
const QString kDailyTell = QStringLiteral("WRITE_OFFS_IN_CLOSED_PERIODS");

// The rows of tenant l.TenantID on an asset-side head of the name, found from the heads of the
// name by the ledger's reference key, so a start reads no more than those rows.
const QString kStrayRows = QStringLiteral(
    "FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID "
    "WHERE (l.TenantID, l.AccountHeadID) IN (SELECT s.TenantID, s.AccountHeadID FROM tbl_AccountHead s "
    "WHERE s.AccountName = 'Stock Adjustments') "
    "AND l.RefType IN ('STOCKADJ', 'STOCKTAKE') AND h.AccountName = 'Stock Adjustments' AND %1 = 0");
// The lock date itself is closed: with a lock up to 31 March, a row of 31 March stays and one of 1
// April moves.
const QString kClosed = QStringLiteral("EXISTS (SELECT 1 FROM tbl_PeriodLock k WHERE k.TenantID = l.TenantID "
                                       "AND k.LockUpToDate >= l.LedgerDate)");

// What the grouped read found for one tenant: rows that may move and rows held by a period lock.
struct TenantRows {
    int tenantId = 0;
    int open = 0;
    int closed = 0;
};

// Returns the rows moved, or 0 when there was nothing to move or a step failed; what did not move
// is found again by the next run.
int MoveTenantRows(const TenantRows& rows)
{
    // The count is tested first, so no head is made for a tenant whose rows are all in closed
    // periods.
    if (rows.open == 0 || !mdlSeedInventoryAccounts::SeedStockAdjustmentHead(rows.tenantId))
        return 0;
    const int head = mdlSeedInventoryAccounts::StockAdjustmentHeadId(rows.tenantId);
    if (head <= 0)
        return 0;
    // Only the head changes; date and amounts stay as they were. The two-argument arg fills both
    // places in one pass, so inserted SQL is not searched for place marks again.
    const bool moved = gConn.Execute(
        QStringLiteral("UPDATE tbl_Ledger SET AccountHeadID = ? WHERE TenantID = ? AND LedgerID IN "
                       "(SELECT l.LedgerID %1 AND l.TenantID = ? AND NOT %2)")
            .arg(kStrayRows.arg(mdlSeedInventoryAccounts::kInProfitAndLossSql), kClosed),
        {head, rows.tenantId, rows.tenantId});
    return moved ? rows.open : 0;
}

} // namespace

int MoveToProfitAndLoss()
{
    // Each row is counted once, as open or as closed, with the same condition that the UPDATE
    // negates.
    auto rs = gConn.Query(QStringLiteral("SELECT l.TenantID, SUM(CASE WHEN %2 THEN 0 ELSE 1 END) AS OpenRows, "
                                         "SUM(CASE WHEN %2 THEN 1 ELSE 0 END) AS ClosedRows %1 GROUP BY l.TenantID")
                              .arg(kStrayRows.arg(mdlSeedInventoryAccounts::kInProfitAndLossSql), kClosed));
    if (!rs || rs->Eof())
        return 0;
    QList<TenantRows> tenants;
    for (; !rs->Eof(); rs->MoveNext())
        tenants << TenantRows{rs->Int(QStringLiteral("TenantID")), rs->Int(QStringLiteral("OpenRows")),
                              rs->Int(QStringLiteral("ClosedRows"))};
    // Read once before the loop, so that all tenants with closed rows are told in the same run.
    const bool toldToday = mdlRunOnce::IsDailyOpDone(kDailyTell);
    int total = 0;
    bool anyClosed = false;
    for (const TenantRows& rows : tenants) {
        const int moved = MoveTenantRows(rows);
        total += moved;
        anyClosed = anyClosed || rows.closed > 0;
        // A move is always logged. Without one, a note is written only for closed rows not yet
        // told today: 0 moved and 5 closed gives one note a day.
        if (moved == 0 && (rows.closed == 0 || toldToday))
            continue;
        mdlAuditLog::WriteAuditLog(
            gConn, {rows.tenantId, 0, 0}, QStringLiteral("tbl_Ledger"), QStringLiteral("WRITE_OFF_HEAD"), 0, 0,
            QStringLiteral("Stock adjustment rows moved to the profit-and-loss \"Stock Adjustments\": %1; "
                           "left in closed periods: %2")
                .arg(moved)
                .arg(rows.closed));
    }
    // Set after the loop, and only when closed rows exist, so the mark does not stand for a run
    // that had none to tell of.
    if (anyClosed)
        mdlRunOnce::MarkDailyOpDone(kDailyTell);
    return total;
}

} // namespace mdlWriteOffRows
