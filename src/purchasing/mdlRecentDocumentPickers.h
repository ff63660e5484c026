#pragma once
// Small pickers of recent purchasing documents of the signed-in tenant, newest first, at
// most 30, offered as a numbered list in the input box: orders open for receipt, posted
// receipts no supplier invoice names in its GRNID but their automatic, still empty draft,
// and the receipts, returns and supplier invoices saved and not yet posted, to be opened again.
#include <QString>

namespace mdlRecentDocumentPickers {

// The chosen order's id (0: none chosen) and its number in `poNo` (empty: none).
// A supplier id of 0 or less lists every supplier's orders.
int PickPendingPurchaseOrder(int supplierID, QString* poNo);
// The same for posted goods receipt notes.
int PickPendingGrn(int supplierID, QString* grnNo);
// Saved goods receipt notes not yet posted.
int PickSavedGrn(int supplierID, QString* grnNo);
// Saved (DRAFT) purchase returns.
int PickSavedReturn(int supplierID, QString* returnNo);
// Saved (DRAFT) supplier invoices, the receipts' automatic ones among them.
int PickSavedBill(int supplierID, QString* invoiceNo);

} // namespace mdlRecentDocumentPickers
