#pragma once
// Air-ticket lines (ItemType TICKET) of the current tenant's ticket invoices.
#include <QString>
#include <QVariantMap>

namespace mdlTicketItem {

// Saves one ticket line of the invoice from `fields` (keys are the column names; an absent
// or null key takes its default, an empty text is stored as given; the ticket numbers are
// kept as TicketNumberKey gives them). `itemID` 0 or less
// inserts a line numbered after every line the invoice ever had and receives its id;
// otherwise that line's ticket, parties and fare block are rewritten. The three amounts
// and the invoice totals are recomputed. Lines change only on a DRAFT or SOLD invoice,
// with TICKET_INVOICE_CREATE for a new line or TICKET_INVOICE_EDIT for a change. One
// transaction: false with `message` set leaves nothing written.
bool SaveTicketItem(int& itemID, int invoiceID, const QVariantMap& fields, QString& message);

// A ticket number as it is kept and compared: without blanks or dashes, in capitals
// ("220 1234-567890" and "2201234567890" are one ticket).
QString TicketNumberKey(const QString& typed);

// The numbers of the tenant's other invoices (not voided) whose live lines carry the ticket
// number however it was typed, "INV-2026-00003, INV-2026-00007"; empty for none or a blank
// number. `itemID` is the line being changed (0: a new one), which does not count.
QString InvoicesIssuing(const QString& ticketNo, int itemID);

} // namespace mdlTicketItem
