#pragma once
// A credit note and a purchase return take back their own tax from this release on; a desk of
// an earlier one takes back a share of the invoice's tax (a note's TaxAmount 0) or none of the
// purchase tax (a return's Total without it). The database refuses what such a desk writes
// where it would take back the wrong tax, naming the release it needs: a note's debit to the
// sales tax head other than its TaxAmount, a taxed line under a return header written without
// its tax, and a taxed return posted without its tax row. Untaxed notes and returns pass.
#include <QString>

namespace mdlTaxTakenBackRows {

// The refusals the older desk is shown. A note of an earlier desk shares the invoice's heads out
// by its total: refused where that takes back a discount its lines did not carry or from another
// head than the invoice's (its DiscountAmount, which today's posting writes, unset).
QString CreditNoteRefusal();
QString CreditNoteSharesRefusal();
QString PurchaseReturnRefusal();

// The refusing triggers, where missing. Rows stored before stay as they were booked.
void EnsureTriggers();

} // namespace mdlTaxTakenBackRows
