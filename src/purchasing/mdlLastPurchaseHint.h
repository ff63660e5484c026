#pragma once
// The one-line reminder of a product's last purchase order line in the signed-in tenant.
#include <QString>

namespace mdlLastPurchaseHint {

// "Last purchase: 2026-03-01  Qty 5 @ 12.50 from ACME  (PUR-2026-00003)"; with a supplier
// (id 1 or more) only that supplier's orders count and the name is left out. Orders VOID or
// CANCELLED never count. Empty when there is none or the read failed.
QString GetLastPurchaseHint(int productID, int supplierID);

} // namespace mdlLastPurchaseHint
