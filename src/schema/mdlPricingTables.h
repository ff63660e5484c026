#pragma once
// Tables of product pricing and replenishment: price change history, variants, customer
// prices, quantity breaks, price groups and their rules, price codes, substitutes, free-issue
// rules, reorder suggestions and serial numbers, with the columns they bring to older tables and the indexes their look-ups seek by.
#include "core/db/TableDef.h"

namespace mdlPricingTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own, a
// failure leaves the rest to run. True when every statement succeeded.
bool EnsurePricingSchema();

// The four standard price groups of a tenant that has no price group at all (active or
// not). Nothing for tenant 0. False when a statement failed.
bool SeedStandardPriceGroups(int tenantId);
bool SeedStandardPriceGroupsAllTenants();

// The standard payment methods (Cash, Cheque, Card, Bank Transfer) of one tenant that has
// none, tied to its cash head and its bank head (the cash head when it has no bank head).
// Nothing for tenant 0. False when a statement failed.
bool SeedDefaultPaymentMethods(int tenantId);
bool SeedDefaultPaymentMethodsAllTenants();

} // namespace mdlPricingTables
