#pragma once
// Revenue, cost and profit of the tenant's live ticket invoices of a period, by customer, by
// airline (the invoices' lines that are not deleted) or by month, with each group's margin.
#include "reports/mdlTicketReport.h"

namespace mdlProfitReport {

const mdlTicketReport::Design& Design();

// Profit over revenue as "0.0%"; "-" when the revenue is not above 0.
QString Margin(const Currency& revenue, const Currency& profit);

} // namespace mdlProfitReport
