#pragma once
// Account groups and heads that the inventory-area postings use, per tenant (never
// tenant 0). Groups and heads of one call go in together or not at all; a name the
// tenant has already is never touched, and a listed code another head holds gives
// way to the next free number.
#include <optional>

namespace mdlSeedInventoryAccounts {

bool SeedInventoryAccountsAllTenants();
bool SeedInventoryAccounts(int tenantID);

// The groups and heads the inventory documents post to (sales, cost of goods, inventory,
// tax, receivables, payables, cash), for one tenant or every active tenant.
bool SeedPostingAccounts(int tenantID);
// Whether the tenant has every group and head of that list by name already, so seeding would
// add nothing: one read; nothing when it failed.
std::optional<bool> HasPostingAccounts(int tenantID);
bool SeedPostingAccountsAllTenants();

} // namespace mdlSeedInventoryAccounts
