#pragma once
// The sales and purchase item reports: every line of the period's documents (never a VOID
// one) with its document, party and product. Sales lines show the product's cost and list
// price beside the price charged, with the margin and GP % at the product's current cost;
// purchase lines their price, discount and tax.
#include "reports/mdlDocReport.h"

namespace mdlDocItemReport {

const mdlDocReport::Design& SalesItems();
const mdlDocReport::Design& PurchaseItems();

// GP % of a margin on a line total, "0.0"; 0.0 unless the total is above 0.
QString GrossProfit(const Currency& margin, const Currency& total);

} // namespace mdlDocItemReport
