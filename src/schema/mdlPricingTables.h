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

// The standard payment methods (Cash, Cheque, Card, Bank Transfer, Online Payment, On Account) of one tenant that has
// none, tied to their accounts as below. Nothing for tenant 0. False when a statement failed.
bool SeedDefaultPaymentMethods(int tenantId);
// For a tenant whose methods came before a release's: each seeded method of a kind it has
// none of, linked as above (a tenant without methods gets the whole set). The methods given;
// -1 when a statement failed.
int GiveSeededPaymentMethods(int tenantId);
// Also links the accounts of every tenant's methods that have none.
bool SeedDefaultPaymentMethodsAllTenants();

// Gives each of the tenant's methods without an account the account of its kind: CASH the
// first cash head, BANK, CHEQUE, CARD, ONLINE and EWALLET the first bank head (the cash head
// when there is no bank head); CREDIT and unknown kinds stay without. Asset heads only.
// Nothing for tenant 0. False when a statement failed.
bool LinkPaymentMethodAccounts(int tenantId);

} // namespace mdlPricingTables
