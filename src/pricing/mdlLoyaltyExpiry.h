#pragma once
// The loyalty changes that follow time: points expiring and customers moving between tiers
// by what they spent over the last twelve months.
#include "core/base/WorkProgress.h"
#include "mdlLoyalty.h"
#include <QList>

namespace db { class Connection; }

namespace mdlLoyaltyExpiry {

// Expires what is left of every earning of the tenant past its expiry day and not expired
// yet. Spending takes the oldest earnings first, so an earning keeps only what later
// redemptions did not need; what is left is expired, never points earned after it. One
// transaction per customer; a customer that fails keeps its points until the next run, as
// do the customers not reached when `progress` stops the run.
// False when the earnings could not be read or a customer failed; the customers that
// failed are added to `failedCustomers`.
bool ExpireLoyaltyPoints(db::Connection& conn, const WorkProgress& progress = {},
                         QList<int>* failedCustomers = nullptr);
bool ExpireLoyaltyPoints(const WorkProgress& progress = {}, QList<int>* failedCustomers = nullptr);

// Promotes at once; a customer who no longer qualifies keeps the tier for the grace months
// of that tier and is demoted at the first evaluation after them; a grace ends when the
// spend recovers. Sales invoices that are not VOID count; nothing for a customer of
// another tenant.
void EvaluateLoyaltyTier(int customerId);
// The same when the caller has just read the tenant's configuration (it tells whether the
// programme is on).
void EvaluateLoyaltyTier(int customerId, const mdlLoyalty::LoyaltyConfig& config);

} // namespace mdlLoyaltyExpiry
