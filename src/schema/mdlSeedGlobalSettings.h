#pragma once
// System-wide settings: rows of tbl_SystemSettings of tenant 0 without a branch.
// Rows are added only when missing, so an administrator's values survive; false
// when a statement failed (the connection counts the error).
namespace mdlSeedGlobalSettings {

// Base currency and sign-up switch; the application name with its companion rows
// only while the name itself is missing.
bool SeedGlobalSettings();

// The system-wide default currency code.
bool SeedGlobalDefaultCurrency();

// The addresses of the update manifest, the manual download page and the support page:
// empty until the system administrator fills them in (nothing is fetched before).
bool SeedUpdateAddresses();

// APP_VERSION names the release the installation runs (the sign-in and Settings show it), set
// by each release's first start; older databases held "6.0", a release that never was.
bool KeepProgramVersion();

} // namespace mdlSeedGlobalSettings
