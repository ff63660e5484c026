#pragma once
// A tenant's default account groups and ledger accounts.
namespace mdlSeedChartOfAccounts {

// PARTY RECEIVABLE and PARTY PAYABLE; 0 means the current tenant, and nothing is
// written when that is 0 too.
bool EnsurePartyAccountGroups(int tenantID);

// The party groups, then the standard groups and accounts unless the tenant already
// keeps its own chart; 0 means the current tenant.
bool SeedChartOfAccounts(int tenantID);

} // namespace mdlSeedChartOfAccounts
