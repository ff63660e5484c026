/*
 * Carries the per-batch split of a stock movement over to the batch register and to receiving
 * stock rows. Register books a list of draws onto the batch balances, ReceiveRows books it into
 * stock, and Receive does both, stock first. DrawsBack works the other way: it rebuilds such a
 * list from the logged movements when goods of an earlier line return. No transaction is opened
 * here, so after a failure the caller must drop what was already written.
 */
#include "inventory/mdlBatchDraws.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"

namespace mdlBatchDraws {

bool Register(int productID, int branchID, const QList<mdlStockMovement::Draw>& draws, int sign,
              const QString& referenceType, int referenceID, int referenceLineID, QString* error)
{
    for (const mdlStockMovement::Draw& d : draws) {
        if (d.batchCode.isEmpty())
            continue;
        // Usually finds the batch that the stock row names. If it has to be made, it has no
        // receipt or supplier, and its unit cost is the average of the draw's value over its
        // quantity.
        const int batchID = mdlBatchBalances::FindOrCreateBatch(gTenantID, productID, d.batchCode, d.expiryDate, 0, 0, 0,
                                                                mdlStockMovement::RowAverage(d.value, d.quantity));
        // Draw quantities are positive; the sign gives the direction. With a `sign` of -1, a draw
        // of 4 is logged as an OUT movement of -4.
        const Currency quantity = sign < 0 ? -d.quantity : d.quantity;
        if (batchID == 0
            || !mdlBatchBalances::RecordBatchMovement({gTenantID, branchID, productID, batchID, quantity,
                                                       sign < 0 ? QStringLiteral("OUT") : QStringLiteral("IN"),
                                                       referenceType, referenceID, referenceLineID, {}})) {
            *error = gConn.LastError();
            return false;
        }
    }
    return true;
}

// Stops at the first part that is not Done. Parts received before it stay written, so the caller
// must not commit on any other outcome.
mdlStockMovement::Result ReceiveRows(const mdlStockMovement::Movement& in, const QList<mdlStockMovement::Draw>& draws)
{
    mdlStockMovement::Result received;
    for (const mdlStockMovement::Draw& d : draws) {
        mdlStockMovement::Movement part = in;
        part.quantity = d.quantity;
        part.batchCode = d.batchCode;
        part.expiryDate = d.expiryDate;
        part.value = d.value;
        received = mdlStockMovement::Receive(gConn, {gTenantID, gUserID}, part);
        if (received.outcome != mdlStockMovement::Outcome::Done)
            return received;
    }
    return received;
}

mdlStockMovement::Result Receive(const mdlStockMovement::Movement& in, const QList<mdlStockMovement::Draw>& draws,
                                 int referenceLineID)
{
    mdlStockMovement::Result received = ReceiveRows(in, draws);
    if (received.outcome != mdlStockMovement::Outcome::Done)
        return received;
    QString error;
    // A register failure turns the result into Failed even though the stock rows were received.
    if (!Register(in.productId, in.branchId, draws, 1, in.code, in.docId, referenceLineID, &error)) {
        received.outcome = mdlStockMovement::Outcome::Failed;
        received.message = error;
    }
    return received;
}

// Expects `quantity` above zero: then at least one part results, and the value can be divided by
// the quantity.
std::optional<QList<mdlStockMovement::Draw>> DrawsBack(const LoggedLine& taken, const QList<LoggedLine>& back,
                                                       Currency quantity, Currency value, QString* error,
                                                       const QList<mdlStockMovement::Draw>& alsoBack)
{
    const QString line = QStringLiteral("(m.ReferenceType = ? AND m.ReferenceID = ? AND m.ReferenceLineID = ? "
                                        "AND m.MovementType = '%1')");
    // One OUT condition for the taken line, then one IN condition per returning line; the
    // parameters are appended in the same order as the placeholders.
    QString lines = line.arg(QStringLiteral("OUT"));
    QVariantList params{gTenantID, taken.referenceType, taken.referenceID, taken.lineID};
    for (const LoggedLine& b : back) {
        lines += QStringLiteral(" OR ") + line.arg(QStringLiteral("IN"));
        params << b.referenceType << b.referenceID << b.lineID;
    }
    // OUT rows are negative and IN rows positive, so the negated sum is what is still out: -5 and
    // +2 give 3.
    auto rs = gConn.Query(QStringLiteral("SELECT b.BatchCode, b.ExpiryDate, -SUM(m.Quantity) AS Quantity "
                                         "FROM tbl_BatchMovement m JOIN tbl_Batch b ON b.BatchID = m.BatchID "
                                         "WHERE m.TenantID = ? AND (%1) GROUP BY b.BatchID, b.BatchCode, b.ExpiryDate "
                                         "ORDER BY MIN(m.MovementID)")
                              .arg(lines),
                          params, error);
    if (!rs)
        return std::nullopt;
    QList<mdlStockMovement::Draw> draws;
    Currency left = quantity;
    for (; !rs->Eof() && left > Currency(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("BatchCode"));
        Currency drawn = rs->Money(QStringLiteral("Quantity"));
        for (const mdlStockMovement::Draw& given : alsoBack)
            if (given.batchCode.compare(code, Qt::CaseInsensitive) == 0)
                drawn -= given.quantity;
        // Never more than is still wanted; a batch that has already come back in full gives zero
        // or less and is skipped.
        const Currency part = std::min(drawn, left);
        if (part <= Currency())
            continue;
        draws << mdlStockMovement::Draw{code, rs->Date(QStringLiteral("ExpiryDate")), part, {}};
        left -= part;
    }
    if (left > Currency())
        draws << mdlStockMovement::Draw{{}, {}, left, {}};
    // Each part but the last is rounded, and the last takes the remainder so that the parts add up
    // to `value`: 10.00 over three equal parts gives 3.33, 3.33 and 3.34.
    Currency shared;
    for (qsizetype i = 0; i + 1 < draws.size(); ++i) {
        draws[i].value = value.MulDiv(draws[i].quantity.Raw(), quantity.Raw()).ToColumn2();
        shared += draws[i].value;
    }
    draws.last().value = value - shared;
    return draws;
}

} // namespace mdlBatchDraws
