#pragma once
// The commit that turns a ticket invoice into a sale.
#include <QString>

namespace mdlTicketCommit {

// Posts the invoice (agent commissions, totals and TICKET_INV rows, in one
// transaction with the status SOLD and the approver); a DRAFT invoice also gets its
// audit row and, after the commit, the TICKET_CREATED notification. A PAID, VOIDED or
// REFUNDED invoice is refused ("Invoice already PAID"), as is one without a live line
// ("Invoice must have at least one ticket item"). Needs TICKET_INVOICE_CREATE or
// TICKET_INVOICE_EDIT. False with `errorMessage` set leaves nothing written.
bool CommitTicketInvoice(int invoiceID, QString& errorMessage);

} // namespace mdlTicketCommit
