/*
 * Creates one trigger that, after a refund line is inserted without a unit, fills in code and
 * factor from the sale's line it refers to.
 */
#include "mdlRefundUnitRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlRefundUnitRows {

namespace {

const QString kTrigger = QStringLiteral("TR_POSLine_RefundUnit");

} // namespace

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_POSTransactionLine")) || mdlBothTriggers::TriggerExists(kTrigger))
        return;
    const QString sold = QStringLiteral("FROM tbl_POSTransactionLine o WHERE o.TransactionLineID = NEW.OriginalLineID");
    // A unit the writer gave is kept, and a sale line without one changes nothing. A line sold as
    // a box of 10 hands over both the code and the 10.
    mdlBothTriggers::CreateAfterTrigger(
        kTrigger, QStringLiteral("fn_posline_refundunit"), QStringLiteral("INSERT ON tbl_POSTransactionLine"),
        QStringLiteral("NEW.OriginalLineID IS NOT NULL AND NEW.UOMCode IS NULL"),
        QStringLiteral("UPDATE tbl_POSTransactionLine SET UOMCode = (SELECT o.UOMCode %1), UOMFactor = (SELECT o.UOMFactor %1) "
                       "WHERE TransactionLineID = NEW.TransactionLineID AND EXISTS (SELECT 1 %1 AND o.UOMCode IS NOT NULL);")
            .arg(sold));
}

} // namespace mdlRefundUnitRows
