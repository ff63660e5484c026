#pragma once
// A till refund puts its goods back into the batches its sale drew them from, the batch
// register moving with the stock rows; a desk of an earlier release puts them onto the
// product's first stock row of the branch and moves no register. Today's refund brings its
// goods back before it writes its lines, so a refund's stock-ledger row that finds its line
// already written is such a desk's: where that first row is a batch's, the database moves the
// batch's register by what came back, logged under the refund. Rows stored before stay.
namespace mdlRefundBatchRows {

// The trigger, where missing; nothing without the batch register's tables.
void EnsureTriggers();

} // namespace mdlRefundBatchRows
