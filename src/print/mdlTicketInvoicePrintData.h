#pragma once
// The printed air-ticket invoice: customer, company block, one row per live ticket, hotel,
// car or service line, the totals in figures and words, and how much of it is paid.
#include "print/mdlDocumentData.h"

namespace mdlTicketInvoicePrintData {

// Document type TICKET; empty when the invoice is not the current tenant's. `paid` is what the
// ticketing area reads as paid on it (settlements, credit notes and receipts applied), so the
// printed status never restates the books by a reading of its own.
mdlPrintEngine::PrintData BuildTicketInvoicePrintData(int invoiceId, const Currency& paid);

// "UNPAID", "PARTIAL (settled / total)" or "PAID" (within a cent), and its colour.
std::pair<QString, QString> PaidStatus(const Currency& settled, const Currency& total);

} // namespace mdlTicketInvoicePrintData
