#pragma once
// Sales invoices as the entry screen builds them, for the benchmarks that save and post them.
#include "sales/mdlSalesDocument.h"

namespace BenchInvoices {

// A new invoice for `customerId`: numbered on save, dated today, due in 30 days, no lines.
mdlSalesDocument::SalesDocument NewInvoice(int customerId);

// What the entry holds for `quantity` of the product at 10 each, without discount or tax.
mdlSalesDocument::LineEntry EntryOf(int productId, const QString& code, const QString& name, const QString& quantity);

// Appends a line of `quantity` of the product at 10 each, without discount or tax, as the entry
// works it out (the totals are the caller's); false when the entry refuses it.
bool AddLine(mdlSalesDocument::SalesDocument& doc, int productId, const QString& code, const QString& name,
             const QString& quantity);

} // namespace BenchInvoices
