#pragma once
// Batches filled by goods receipts and emptied by sales invoices, first expiry
// first out, in the same order as the stock rows issue.
// Each call is one transaction (joining the caller's): a failure leaves nothing.
#include "core/db/Currency.h"

namespace mdlBatchFEFO {

// Records the batches of a posted goods receipt of the current tenant: each line with a
// batch code, a product and an accepted quantity adds that quantity to its batch (made at
// the purchase order price) in the receipt's branch. False when a statement failed.
bool PostGrnBatches(int grnID);

// Allocates each line of the tenant's invoice whose product tracks batches and that was
// never allocated. Returns the number of lines allocated, -1 when a statement failed.
int AllocateInvoiceBatches(int invoiceID);

// Issues one line from the active, unexpired batches of the invoice's branch, the
// earliest expiry first (no expiry ranks as 31 December 2099), never taking more than a
// balance holds; what none could cover is logged as a shortfall. The line records the
// first batch it was issued from. A line allocated before is left alone. False when a
// statement failed or the invoice is not the tenant's.
bool AllocateBatchesFEFO(int invoiceID, int invoiceLineID, int productID, Currency quantity);

} // namespace mdlBatchFEFO
