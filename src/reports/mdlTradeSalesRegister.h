#pragma once
// The shop's sales register: the tenant's posted sales invoices and completed till sales of a
// period, one row each with its customer, net, tax and total. "-- All Sales --" lists both;
// "Sales Invoices" or "Till Sales" one kind. A void invoice, a draft, a refund and a held bill
// are no sale. Read a window at a time; the figures are the server's sums.
#include "reports/mdlTicketReport.h"

namespace mdlTradeSalesRegister {

const mdlTicketReport::Design& Design();

} // namespace mdlTradeSalesRegister
