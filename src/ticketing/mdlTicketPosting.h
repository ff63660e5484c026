#pragma once
// A ticket invoice in the tenant's ledger: the customer owes the total, the agency earns
// it as ticket sales, each line's cost is owed to its supplier and each line's agent
// commission is an expense owed to its agent. Rows carry RefType TICKET_INV, the
// invoice's id and number. Everything runs inside the caller's transaction and shows
// nothing; a failure returns its message and the caller rolls back.
#include "core/db/Currency.h"
#include "mdlTicketInvoice.h"
#include <QString>

namespace mdlTicketPosting {

// Brings a committed invoice in line with its lines, read once: the agent commissions first
// (a derived commission changes the line's commission and profit), then the totals (with
// `approval` when given), then the invoice's TICKET_INV rows in place of its earlier ones, so
// everything the lines carry is posted. Refused with "Invoice not found", or "Required account
// heads missing: " naming the customer, supplier or agent without an account head (or the
// system head that could not be had); a failed statement gives "Commit error: " or "Ledger
// generation error: " and the database's text.
bool PostTicketInvoice(int invoiceID, QString& errorMessage, const mdlTicketInvoice::Approval* approval = nullptr);

} // namespace mdlTicketPosting
