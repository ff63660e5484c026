#pragma once
// Ticket invoices of the current tenant (tbl_TicketInvoice) and the totals they carry
// from their lines (tbl_TicketItem).
#include <QString>

namespace mdlTicketInvoice {

// Invoice status words.
inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kSold = QStringLiteral("SOLD");

// Recounts TotalCost, TotalSelling and TotalProfit of the invoice from its live lines
// (not deleted, whatever their status or type); 0 when none. Joins the caller's
// transaction. False with `error` set when the totals could not be written.
bool RecalcTicketInvoiceTotals(int invoiceID, QString* error = nullptr);

} // namespace mdlTicketInvoice
