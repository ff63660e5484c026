#include "mdlCountByBatchRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlCountByBatchRows {

namespace {

const QString kTrigger = QStringLiteral("TR_StockTakeLine_ByBatch");
// The release whose desks first counted by batch; the refusal names it, whatever runs now.
const QString kCountsByBatchFrom = QStringLiteral("5.25.11");

// What the line's batch rows hold in the count's branch (and warehouse) as the line's book is set.
QString BatchBookSql()
{
    return QStringLiteral(
        "COALESCE((SELECT SUM(s.QuantityOnHand) FROM tbl_Stock s JOIN tbl_StockTake t ON t.StockTakeID = NEW.StockTakeID "
        "WHERE s.TenantID = t.TenantID AND s.BranchID = t.BranchID AND COALESCE(s.IsActive, 1) = 1 "
        "AND (COALESCE(t.WarehouseID, 0) = 0 OR s.WarehouseID = t.WarehouseID) AND s.ProductID = NEW.ProductID "
        "AND UPPER(COALESCE(s.BatchCode, '')) = NEW.BatchCode), 0)");
}

} // namespace

QString Refusal()
{
    return QStringLiteral("This stock take counts its batches one by one from VORN %1: approve it from a desk of %1 or later")
        .arg(kCountsByBatchFrom);
}

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_StockTakeLine")) || mdlBothTriggers::TriggerExists(kTrigger))
        return;
    mdlBothTriggers::CreateRefusal(kTrigger, QStringLiteral("fn_stocktakeline_bybatch"),
                                   QStringLiteral("UPDATE OF SystemQuantity ON tbl_StockTakeLine"),
                                   QStringLiteral("NEW.BatchCode IS NOT NULL AND NEW.SystemQuantity <> OLD.SystemQuantity"),
                                   QStringLiteral("NEW.SystemQuantity <> ") + BatchBookSql(), Refusal());
}

} // namespace mdlCountByBatchRows
