#pragma once
// The pending purchase order tracker of the signed-in tenant: orders open for receipt
// (APPROVED, PARTIAL or POSTED, any letter case) whose lines still wait for goods, and
// the lines of one order.
#include "core/db/Recordset.h"
#include <optional>

namespace mdlPendingPOTracker {

// PurchaseOrderID, PONo, PODate, Status, SupplierName, TotalOrdered, TotalReceived,
// POValue; newest first. Nothing after a failed read.
std::optional<db::Recordset> GetPendingPOs();
// POLineID, LineNumber, ProductID, PCode, PName, Ordered, Received, Pending, UnitPrice of
// every line of the tenant's order, in line order. Nothing after a failed read.
std::optional<db::Recordset> GetPendingPOLines(int purchaseOrderID);

} // namespace mdlPendingPOTracker
