#pragma once
// Stock adjustment and count rows an earlier release journalled on the "Stock Adjustments"
// head of an asset group, where the loss or gain stayed off the profit and loss.

namespace mdlWriteOffRows {

// Moves every tenant's such rows to its profit-and-loss "Stock Adjustments" head (made where
// missing), each on its own day with its amounts; rows of a closed period stay where they are
// and the tenant's audit trail tells how many (at most once a day while they remain). One read
// when there is nothing to move, so it runs at every start. The rows moved, in all.
int MoveToProfitAndLoss();

} // namespace mdlWriteOffRows
