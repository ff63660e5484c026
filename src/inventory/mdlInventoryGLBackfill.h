#pragma once
// Back-fill of the ledger rows of posted sales invoices and goods receipts that have none,
// and the text report of the inventory-to-ledger diagnostic, for the current tenant.
#include <QString>

namespace mdlInventoryGLBackfill {

struct BackfillResult {
    int posted = 0;    // documents whose rows this run wrote
    int zeroValue = 0; // goods receipts worth nothing: no rows to write, still missing
    QString error;     // "Backfill SI error: ..." or "Backfill GRN error: ..." naming the document
};

// Each document in a transaction of its own: an error ends the run and keeps what was
// committed before it. A document another workstation posted meanwhile is passed over, and
// an invoice whose cost rows exist gets no second pair.
BackfillResult BackfillSalesInvoiceGL();
BackfillResult BackfillGrnGL();

// Required heads (0 when missing), posted documents and those with ledger rows, lines
// ended by CR LF. Writes nothing.
QString GetInventoryGLStatus();

} // namespace mdlInventoryGLBackfill
