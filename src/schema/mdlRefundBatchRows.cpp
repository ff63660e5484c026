/*
 * Creates one trigger on tbl_StockLedger that, for a refund's incoming row, finds the batch,
 * raises its balance and logs the movement. The conditions and the body are put together once as
 * text and then given in two forms, because the servers differ in where a sub-query may stand.
 */
#include "mdlRefundBatchRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlRefundBatchRows {

namespace {

const QString kTrigger = QStringLiteral("TR_StockLedger_RefundBatch");
// Written by the database, as the movement's notes say.
const QString kNotes = QStringLiteral("Refund completed by the database");

} // namespace

void EnsureTriggers()
{
    // A trigger already there is left as it is, so a changed body does not reach a database that
    // has the old one.
    if (!db::TableExists(QStringLiteral("tbl_BatchMovement")) || !db::TableExists(QStringLiteral("tbl_POSTransactionLine"))
        || mdlBothTriggers::TriggerExists(kTrigger))
        return;
    // The batch of the place's first row, where it is one of the register's.
    const QString batch = QStringLiteral(
        "(SELECT MIN(b.BatchID) FROM tbl_Batch b WHERE b.TenantID = NEW.TenantID AND b.ProductID = NEW.ProductID "
        "AND UPPER(b.BatchCode) = UPPER((SELECT s.BatchCode FROM tbl_Stock s WHERE s.TenantID = NEW.TenantID "
        "AND s.ProductID = NEW.ProductID AND s.BranchID = NEW.BranchID ORDER BY s.StockID LIMIT 1)))");
    const QString refund = QStringLiteral("NEW.ReferenceDocType = 'POS_REFUND' AND NEW.TransactionType = 'IN' "
                                          "AND NEW.QuantityMoved > 0");
    // The batch is NULL when the first stock row has no batch code or one the register lacks; then
    // nothing is moved.
    const QString olderDesk = QStringLiteral("EXISTS (SELECT 1 FROM tbl_POSTransactionLine rl WHERE rl.TransactionID = "
                                             "NEW.ReferenceDocID AND rl.ProductID = NEW.ProductID) AND %1 IS NOT NULL")
                                  .arg(batch);
    // The order counts: a balance row of 0 is made where none exists, so that the update has a row
    // to raise. With 3 pieces back and no row, the balance goes from none to 0 to 3, and 3 is
    // logged. The batch is looked up again at each use, which works because these statements write
    // neither tbl_Stock nor tbl_Batch. If the product stands on several refund lines, the log
    // names the highest line id.
    const QString move = QStringLiteral(
        "INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) "
        "SELECT NEW.TenantID, NEW.BranchID, NEW.ProductID, %1, 0 WHERE NOT EXISTS (SELECT 1 FROM tbl_StockBatchBalance bb "
        "WHERE bb.TenantID = NEW.TenantID AND bb.BranchID = NEW.BranchID AND bb.ProductID = NEW.ProductID "
        "AND bb.BatchID = %1); "
        "UPDATE tbl_StockBatchBalance SET QuantityOnHand = COALESCE(QuantityOnHand, 0) + NEW.QuantityMoved "
        "WHERE TenantID = NEW.TenantID AND BranchID = NEW.BranchID AND ProductID = NEW.ProductID AND BatchID = %1; "
        "INSERT INTO tbl_BatchMovement (TenantID, BranchID, BatchID, ProductID, MovementType, Quantity, ReferenceType, "
        "ReferenceID, ReferenceLineID, Notes) SELECT NEW.TenantID, NEW.BranchID, %1, NEW.ProductID, 'IN', "
        "NEW.QuantityMoved, 'POS_REFUND', NEW.ReferenceDocID, (SELECT MAX(rl.TransactionLineID) "
        "FROM tbl_POSTransactionLine rl WHERE rl.TransactionID = NEW.ReferenceDocID AND rl.ProductID = NEW.ProductID), "
        "'%2';")
                             .arg(batch, kNotes);
    // In the function form the test is an IF inside the body; in the other form it joins the WHEN.
    // Both must keep the same meaning.
    const QString event = QStringLiteral("AFTER INSERT ON tbl_StockLedger");
    // The server's WHEN takes no sub-query: the older desk is asked in the body.
    mdlBothTriggers::CreateTrigger({kTrigger, QStringLiteral("fn_stockledger_refundbatch"),
                                    QStringLiteral("BEGIN IF %1 THEN %2 END IF; RETURN NULL; END").arg(olderDesk, move),
                                    event, refund,
                                    QStringLiteral("%1 WHEN %2 AND %3 BEGIN %4 END").arg(event, refund, olderDesk, move)});
}

} // namespace mdlRefundBatchRows
