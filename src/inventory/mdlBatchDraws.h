#pragma once
// What an issue drew from each stock row, batch by batch: the batch register's balances move
// with the rows, and a transfer takes each batch into the destination's row of the same batch,
// with its expiry and at the value it left at. Session-level, inside the caller's transaction.
#include "inventory/mdlStockMovement.h"
#include <optional>

namespace mdlBatchDraws {

// The drawn batches' quantities off (negative `sign`) or onto the branch's batch balances, each
// movement logged against the document and its line; a plain row's draw moves nothing.
// False with `error` when a statement failed.
bool Register(int productID, int branchID, const QList<mdlStockMovement::Draw>& draws, int sign,
              const QString& referenceType, int referenceID, int referenceLineID, QString* error);

// `in` (its product, branch, document and narration) once for each draw, into the row of the
// draw's batch at the draw's value, then onto the register. The last receipt's result, or the
// first that was not done.
mdlStockMovement::Result Receive(const mdlStockMovement::Movement& in, const QList<mdlStockMovement::Draw>& draws,
                                 int referenceLineID);
// The receipts of Receive alone, for a document that moves the register once its line is written.
mdlStockMovement::Result ReceiveRows(const mdlStockMovement::Movement& in, const QList<mdlStockMovement::Draw>& draws);

// A document line as the register's movements name it.
struct LoggedLine {
    QString referenceType;
    int referenceID = 0;
    int lineID = 0;
};

// What coming back of `quantity` worth `value` takes from the batches: what the `taken` line
// drew from each batch (its OUT movements) less what the `back` lines put back (their IN
// movements) and what `alsoBack` gives back not yet logged, batch by batch in the order first
// drawn, then the rest as plain stock; the value shared out by quantity to the cent, the last
// part taking what rounding left. Nothing with `error` when the read failed.
std::optional<QList<mdlStockMovement::Draw>> DrawsBack(const LoggedLine& taken, const QList<LoggedLine>& back,
                                                       Currency quantity, Currency value, QString* error,
                                                       const QList<mdlStockMovement::Draw>& alsoBack = {});

} // namespace mdlBatchDraws
