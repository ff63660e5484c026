#pragma once
// The sales and purchase history: the documents of a period (sales invoices of every type,
// supplier invoices; never a VOID one) with their stored amounts and pay state, counted by
// pay state and totalled, and the lines of a chosen document. Outstanding sums only the
// balances of posted invoices: quotations, orders and drafts owe nothing.
#include "reports/mdlDocReport.h"

namespace mdlDocHistoryReport {

const mdlDocReport::Design& SalesHistory();
const mdlDocReport::Design& PurchaseHistory();

} // namespace mdlDocHistoryReport
