#pragma once
// Account groups and heads that the inventory-area postings use, per tenant.
namespace mdlSeedInventoryAccounts {

bool SeedInventoryAccountsAllTenants();
bool SeedInventoryAccounts(int tenantID);

} // namespace mdlSeedInventoryAccounts
