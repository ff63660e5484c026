#pragma once
// A customer's credit note (issued by a ticket refund) spent on another ticket invoice of
// the same customer: the application row, the note's lower balance, the invoice's open
// amount lowered with it, and the CN_APPLY rows that move the credit from the note to
// the invoice on the customer's account.
#include "core/db/Currency.h"
#include <QString>

namespace mdlCreditNoteApply {

// Applies `amount` of the tenant's ACTIVE note to the invoice: the note becomes USED once
// at most 0.01 is left, the invoice PAID once nothing is open on it (applied credit counts
// as paid). Refused: "Credit note not found", "Credit note is not active (status: ...)",
// "Amount must be between 0 and " and the balance, "Invoice not found", "Credit note
// belongs to a different customer", a VOIDED or REFUNDED invoice, an amount above what is
// open on the invoice, a customer without an account head, a note another user spent
// meanwhile. Needs CREDIT_NOTE_APPLY. One transaction: false with `errorMessage` set
// leaves nothing written.
bool ApplyCreditNote(int creditNoteID, int invoiceID, Currency amount, QString& errorMessage);

} // namespace mdlCreditNoteApply
