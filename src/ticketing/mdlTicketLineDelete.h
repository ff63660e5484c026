#pragma once
// Soft deletion of a line of a DRAFT ticket invoice of the current tenant.
#include <QString>

namespace mdlTicketLineDelete {

// Marks the line deleted with the user, the time and `reason`, recounts the invoice's
// totals and writes the audit row, in one transaction. Needs TICKET_LINE_DELETE (the
// system administrator passes). False with `message` set leaves nothing changed.
bool DeleteTicketItem(int itemID, const QString& reason, QString& message);

} // namespace mdlTicketLineDelete
