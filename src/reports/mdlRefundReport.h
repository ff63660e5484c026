#pragma once
// The tenant's refunded, refund-requested and voided ticket invoices of a period (by refund
// date, else document date), with the amount paid back and how: "CREDIT NOTE" for a credit
// note, "CASH" for a payout through a payment method, "NONE" when nothing was paid out.
#include "reports/mdlTicketReport.h"

namespace mdlRefundReport {

const mdlTicketReport::Design& Design();

} // namespace mdlRefundReport
