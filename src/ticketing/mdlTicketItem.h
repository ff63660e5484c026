#pragma once
// Air-ticket lines (ItemType TICKET) of the current tenant's ticket invoices.
#include <QString>
#include <QVariantMap>

namespace mdlTicketItem {

// Saves one ticket line of the invoice from `fields` (keys are the column names; an absent
// or null key takes its default, an empty text is stored as given). `itemID` 0 or less
// inserts a line numbered after every line the invoice ever had and receives its id;
// otherwise that line's ticket, parties and fare block are rewritten. The three amounts
// and the invoice totals are recomputed. Lines change only on a DRAFT or SOLD invoice,
// with TICKET_INVOICE_CREATE for a new line or TICKET_INVOICE_EDIT for a change. One
// transaction: false with `message` set leaves nothing written.
bool SaveTicketItem(int& itemID, int invoiceID, const QVariantMap& fields, QString& message);

} // namespace mdlTicketItem
