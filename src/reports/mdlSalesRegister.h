#pragma once
// The ticket sales register: the tenant's ticket invoices of a period, one row per invoice
// with its live line count, revenue, cost, stored profit and margin. Cancelled invoices are
// left out, except under the REFUNDED and VOIDED choices, which are cancelled by nature.
#include "reports/mdlTicketReport.h"

namespace mdlSalesRegister {

const mdlTicketReport::Design& Design();

} // namespace mdlSalesRegister
