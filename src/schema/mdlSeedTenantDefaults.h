#pragma once
// The rows a tenant starts with: a value for every declared setting, its number
// series, notification switches, alert rules, reference rows, templates, chart of
// accounts and a run of the menu repair pass. Every row is added only when
// missing; false when a statement failed (the connection counts the error).
namespace mdlSeedTenantDefaults {

// Seeds a real tenant (above 0); each triggered seeder runs even when one before it failed.
bool SeedTenantDefaults(int tenantID);

// The three default alert rules, only for a tenant that has no rule at all.
bool SeedAlertRules(int tenantID);

} // namespace mdlSeedTenantDefaults
