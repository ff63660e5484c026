#pragma once
// Two small pickers of recent purchasing documents of the signed-in tenant, newest first,
// at most 30, offered as a numbered list in the input box: orders open for receipt and
// posted receipts no supplier invoice names in its GRNID but their automatic, still empty draft.
#include <QString>

namespace mdlRecentDocumentPickers {

// The chosen order's id (0: none chosen) and its number in `poNo` (empty: none).
// A supplier id of 0 or less lists every supplier's orders.
int PickPendingPurchaseOrder(int supplierID, QString* poNo);
// The same for posted goods receipt notes.
int PickPendingGrn(int supplierID, QString* grnNo);

} // namespace mdlRecentDocumentPickers
