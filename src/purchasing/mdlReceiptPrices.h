#pragma once
// Product prices that follow a posted goods receipt: purchase and last purchase price, the
// weighted average cost and, for products that ask for it, the selling price from a margin
// on cost. Each change of a price field is logged with the receipt that caused it.
#include <QString>

namespace mdlReceiptPrices {

// Applies every line of the current tenant's receipt with a quantity, product and unit cost
// above 0, in line order, inside the caller's transaction (the receipt post's). The received
// quantities are already in stock: a line's quantity on hand before it is the stock before the
// receipt plus the receipt's earlier lines of the product. One read, then every product's
// changes in one statement and their history rows in another; false with `error` filled when
// a statement failed, nothing then kept (inside the caller's transaction, which it then fails).
bool ApplyGrnPriceUpdates(int grnId, QString* error);

} // namespace mdlReceiptPrices
