#pragma once
// Notification rules that watch the tenant's books rather than a save: Low Stock Alert
// (STOCK_LOW) and Outstanding Reminder (OUTSTANDING_REMINDER). While a rule is on, what it
// watches raises it through the tenant's gateways, once for each fall or each invoice.

namespace mdlAlertWatch {

// Raises, for the signed-in tenant, STOCK_LOW for each active product whose stock (all
// branches) stands under its reorder level and has not been told since stock last came
// in, and OUTSTANDING_REMINDER for each sales invoice past its due date with a balance
// left that has not been told before. Told is sent (or skipped by the dispatch): a failed
// one goes again at the program's next run, or once a message has been sent on its channel
// since it failed. Nothing for a rule that is off, outside the tenant scope or inside an open
// transaction. The alerts raised.
int RaiseWatchedAlerts();

// Raises them now and then every few minutes for as long as the program runs; the run
// keeps to whichever tenant is signed in at the time. Started once, at a tenant's sign-in.
void Watch();

} // namespace mdlAlertWatch
