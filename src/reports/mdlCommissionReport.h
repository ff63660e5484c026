#pragma once
// Agent commissions carried by the tenant's ticket lines in a period: one row per live line
// of an invoice that is not cancelled and names an agent and a commission above 0, with the
// status of its commission register row (PENDING when it has none).
#include "reports/mdlTicketReport.h"

namespace mdlCommissionReport {

const mdlTicketReport::Design& Design();

} // namespace mdlCommissionReport
