#pragma once
// A tenant's default account groups and ledger accounts.
#include <QString>

namespace mdlSeedChartOfAccounts {

// PARTY RECEIVABLE and PARTY PAYABLE; 0 means the current tenant, and nothing is
// written when that is 0 too.
bool EnsurePartyAccountGroups(int tenantID);

// The party groups, then the standard groups and accounts unless the tenant already
// keeps its own chart; 0 means the current tenant.
bool SeedChartOfAccounts(int tenantID);

// For a tenant whose chart came before a release's heads: every seeded head it holds neither
// by name nor by code (a head of its own of that role is kept), in the seeded group, else its
// first group of that nature, else a group made under the seeded name. The heads given; -1
// when a statement failed.
int GiveSeededHeads(int tenantID);

// In SQL: the tenant (an expression) lacks a seeded head, by name and by code alike.
QString LacksSeededHeadSql(const QString& tenant);

} // namespace mdlSeedChartOfAccounts
