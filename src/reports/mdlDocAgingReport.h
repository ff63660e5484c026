#pragma once
// Customer and supplier aging of the documents that are owed at an as-of day, one row per
// party with the five age buckets and their total. Customers: posted tax and pro-forma
// invoices not PAID with a positive balance (stored total less paid), aged by due date (no
// due date is current). Suppliers: what each supplier's ledger rows leave owed (more than
// 0.01 either way), its charges aged by their business day with payments, returns and credit
// notes set against the oldest first; a double-click opens the purchase register for that supplier.
#include "reports/mdlDocReport.h"

namespace mdlDocAgingReport {

const mdlDocReport::Design& CustomerAging();
const mdlDocReport::Design& SupplierAging();

} // namespace mdlDocAgingReport
