/*
 * Guards the book quantity of stock take lines that name a batch: when an update changes it, the
 * new figure must equal what the batch's active stock rows add up to, or the update is refused.
 */
#include "mdlCountByBatchRows.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlCountByBatchRows {

namespace {

const QString kTrigger = QStringLiteral("TR_StockTakeLine_ByBatch");
// What the line's batch rows hold in the count's branch (and warehouse) as the line's book is set.
QString BatchBookSql()
{
    // A count with no warehouse, NULL or 0, sums the whole branch. Stock without a batch code is
    // matched as '', and a batch with no rows books 0. The line's code is compared as it stands,
    // so it has to be in upper case.
    return QStringLiteral(
        "COALESCE((SELECT SUM(s.QuantityOnHand) FROM tbl_Stock s JOIN tbl_StockTake t ON t.StockTakeID = NEW.StockTakeID "
        "WHERE s.TenantID = t.TenantID AND s.BranchID = t.BranchID AND COALESCE(s.IsActive, 1) = 1 "
        "AND (COALESCE(t.WarehouseID, 0) = 0 OR s.WarehouseID = t.WarehouseID) AND s.ProductID = NEW.ProductID "
        "AND UPPER(COALESCE(s.BatchCode, '')) = NEW.BatchCode), 0)");
}

} // namespace

QString Refusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("This stock take counts its batches one by one"),
                                     QStringLiteral("approve it"));
}

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_StockTakeLine")))
        return;
    // With batch A holding 6 and batch B holding 4, setting the product's 10 on A's line is
    // refused and setting 6 passes.
    mdlReleaseRefusals::EnsureRefusal({kTrigger, QStringLiteral("fn_stocktakeline_bybatch"), QStringLiteral("tbl_StockTakeLine"),
                                       QStringLiteral("UPDATE OF SystemQuantity"),
                                       QStringLiteral("NEW.BatchCode IS NOT NULL AND NEW.SystemQuantity <> OLD.SystemQuantity"),
                                       QStringLiteral("NEW.SystemQuantity <> ") + BatchBookSql()},
                                      Refusal());
}

} // namespace mdlCountByBatchRows
