/*
 * Works out a purchase order's status from its lines and stores it where it differs. MarkSql
 * returns the statement for a caller to run, while MarkStoredOrders applies the same mark and the
 * same condition through UpdateWhereNeeded.
 */
#include "mdlOrderMarks.h"
#include "mdlStartupStep.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlOrderMarks {

namespace {

// A line with 4 of 10 received gives PARTIAL; 10 or 12 of 10 gives RECEIVED. Missing quantities
// count as 0.
const QString kMark = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM tbl_PurchaseOrderLine w WHERE w.PurchaseOrderID = tbl_PurchaseOrder.PurchaseOrderID "
    "AND COALESCE(w.QuantityOrdered, 0) > COALESCE(w.QuantityReceived, 0)) THEN 'PARTIAL' ELSE 'RECEIVED' END");

QString Behind(const QString& orders)
{
    // An order with nothing received is left out, as kMark alone would call it PARTIAL. RECEIVED
    // is not among the listed states, so such an order keeps its mark.
    return QStringLiteral("%1 AND UPPER(COALESCE(Status, '')) IN ('APPROVED', 'PARTIAL', 'POSTED') AND Status <> %2 "
                          "AND EXISTS (SELECT 1 FROM tbl_PurchaseOrderLine r WHERE r.PurchaseOrderID = "
                          "tbl_PurchaseOrder.PurchaseOrderID AND COALESCE(r.QuantityReceived, 0) > 0)")
        .arg(orders, kMark);
}

} // namespace

QString MarkSql(const QString& orders)
{
    return QStringLiteral("UPDATE tbl_PurchaseOrder SET Status = %1 WHERE %2").arg(kMark, Behind(orders));
}

void MarkStoredOrders(const QString& orders)
{
    if (db::TableExists(QStringLiteral("tbl_PurchaseOrderLine")))
        mdlStartupStep::UpdateWhereNeeded(QStringLiteral("tbl_PurchaseOrder"), QStringLiteral("Status = ") + kMark,
                                          Behind(orders));
}

} // namespace mdlOrderMarks
