/*
 * Prices a note's accepted lines in one correlated sum, and uses that same sum both to find the
 * notes whose stored figure differs and to correct them.
 */
#include "mdlReceiptValue.h"
#include "mdlStartupStep.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlReceiptValue {

namespace {

const QString kWorkedOut = QStringLiteral("tbl_GoodsReceiptNote");

} // namespace

db::Column Column()
{
    return db::Money(QStringLiteral("AcceptedValue"), QStringLiteral("0"));
}

QString ValueSql(const QString& grn)
{
    // A line matches only a line of the note's own order. Accepting 10 at 2.50 and 4 without an
    // order line gives 25.
    return QStringLiteral("COALESCE((SELECT SUM(COALESCE(ol.UnitPrice, 0) * COALESCE(gl.QuantityAccepted, 0)) "
                          "FROM tbl_GoodsReceiptNoteLine gl LEFT JOIN tbl_PurchaseOrderLine ol "
                          "ON ol.POLineID = gl.POLineID AND ol.PurchaseOrderID = %1.PurchaseOrderID "
                          "WHERE gl.GRNID = %1.GRNID), 0)")
        .arg(grn);
}

bool KeepAll(const QString& notes)
{
    if (!db::ColumnExists(kWorkedOut, Column().name))
        return true;
    const QString value = ValueSql(kWorkedOut);
    // NULL needs its own test, since NULL <> value is never true.
    return mdlStartupStep::UpdateWhereNeeded(kWorkedOut, QStringLiteral("AcceptedValue = ") + value,
                                             QStringLiteral("%1 AND (AcceptedValue IS NULL OR AcceptedValue <> %2)")
                                                 .arg(notes, value));
}

} // namespace mdlReceiptValue
