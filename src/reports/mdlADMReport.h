#pragma once
// The tenant's airline debit (ADM) and credit (ACM) memos dated in a period, every status,
// with their totals by type and the net debit.
#include "reports/mdlTicketReport.h"

namespace mdlADMReport {

const mdlTicketReport::Design& Design();

} // namespace mdlADMReport
