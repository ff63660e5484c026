#pragma once
// The rows a tenant starts with: a value for every declared setting, its number
// series, notification switches, alert rules, reference rows, templates, chart of
// accounts and a run of the menu repair pass. Every row is added only when
// missing; false when a statement failed (the connection counts the error).
namespace mdlSeedTenantDefaults {

// Seeds a real tenant (above 0); each triggered seeder runs even when one before it failed.
bool SeedTenantDefaults(int tenantID);

// A tenant-wide row holding its default for every declared setting the tenant has no row of
// (secret settings get none).
bool SeedSettingValues(int tenantID);

// The business's name, owner, phone and e-mail as the tenant was created with, in the
// tenant-wide settings the documents print (COMPANY_NAME, OWNER_NAME, OWNER_PHONE,
// OWNER_EMAIL); only where the setting is missing or empty, so Settings stays in charge.
bool SeedCompanySettings(int tenantID);
bool SeedCompanySettingsAllTenants();

// The three default alert rules, only for a tenant that has no rule at all.
bool SeedAlertRules(int tenantID);

} // namespace mdlSeedTenantDefaults
