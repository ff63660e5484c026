#pragma once
// The ticket sales register: the tenant's ticket invoices of a period, one row per invoice
// with its live line count, revenue, cost, stored profit and margin. "-- All Status --" lists
// every invoice and totals the sales that stand (SOLD and PAID, not cancelled), as the profit
// report does; a status chosen lists and totals its own invoices, cancelled ones only under
// the REFUNDED and VOIDED choices, which are cancelled by nature.
#include "reports/mdlTicketReport.h"

namespace mdlSalesRegister {

const mdlTicketReport::Design& Design();

} // namespace mdlSalesRegister
