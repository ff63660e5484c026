#pragma once
// The catalogue seeding driver, with the system modules and the first system
// administrator's login that it seeds itself.
namespace mdlSeed {

// Runs every catalogue seeder in its fixed order. A failed statement does not stop
// it (the connection counts the error, so the seed version stays unwritten and the
// seeding runs again at the next start); a lost connection ends it with a message.
void SeedAll();

// The core modules; a module row keyed PARTY (the portal is no module) is removed.
bool SeedSystemModules();

// The administrator login of the installation settings, only while no active
// system administrator exists (a renamed one keeps the default login away).
bool SeedSuperAdmin();

// Rows from before the seeded-password mark: marked when they still hold the password
// of this installation's settings. Runs once, with the version operations.
bool MarkSeededAdminPasswords();

} // namespace mdlSeed
