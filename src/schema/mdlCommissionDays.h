#pragma once
// A ticket line's agent commission is earned on its invoice's day, the day its ledger rows
// carry. Commissions an older program dated at the moment of the commit are given it.
namespace mdlCommissionDays {

// Every ticket-line commission whose earned day is not its invoice's day gets that day;
// returns the commissions changed, -1 when the statement failed.
int DateCommissionsByTheirInvoices();

} // namespace mdlCommissionDays
