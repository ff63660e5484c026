/*
 * Fills a database with the rows the program expects to find, by running a list of seeders one
 * after another. SeedAll drives the list, and two of its steps, the module registry and the first
 * system administrator, are written here. A seeder reports failure by returning false, but the run
 * goes on to the next one unless the connection itself is gone. MarkSeededAdminPasswords is not
 * among the steps: it settles the password flag of administrator rows that have none yet.
 */
#include "mdlSeed.h"
#include "SeedTable.h"
#include "mdlSeedActionKeys.h"
#include "mdlSeedCountries.h"
#include "mdlSeedGlobalSettings.h"
#include "mdlSeedInventory.h"
#include "mdlSeedMenuRepair.h"
#include "mdlSeedMenus.h"
#include "mdlSeedMenusTicketing.h"
#include "mdlSeedNotifications.h"
#include "mdlSeedPrintTemplates.h"
#include "mdlSeedSettingDefs.h"
#include "mdlSeedTemplateVars.h"
#include "mdlSeedTenantDefaults.h"
#include "core/base/InstallSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <functional>

namespace mdlSeed {

void SeedAll()
{
    // Seeders that work for a tenant get the current one: 0 before anyone signs in.
    const int tenantID = gTenantID;
    // Steps run in the order listed. The lambdas bind the tenant id read above, so all of them
    // work for the same tenant and fit the list's argument-free signature.
    const QList<std::function<bool()>> steps = {
        SeedSystemModules,
        mdlSeedActionKeys::SeedActionKeys,
        mdlSeedMenus::SeedMenuTree,
        mdlSeedNotifications::SeedNotificationActions,
        mdlSeedSettingDefs::SeedSettingDefinitions,
        SeedSuperAdmin,
        [tenantID] { return mdlSeedTenantDefaults::SeedAlertRules(tenantID); },
        [tenantID] { return mdlSeedNotifications::SeedNotificationTemplates(tenantID); },
        mdlSeedGlobalSettings::SeedGlobalSettings,
        [tenantID] { return mdlSeedPrintTemplates::SeedPrintTemplates(tenantID); },
        mdlSeedCountries::CreateDefaultCountries,
        mdlSeedTemplateVars::SeedTemplateVariables,
        mdlSeedGlobalSettings::SeedGlobalDefaultCurrency,
        mdlSeedMenus::SeedRootMenus,
        mdlSeedCountries::ApplyCountryCurrencies,
        mdlSeedMenusTicketing::SeedTicketingActionsAndMenus,
        mdlSeedMenusTicketing::SeedAdmActionsAndMenus,
        [tenantID] { return mdlSeedMenusTicketing::SeedMasterActionsAndMenus(tenantID); },
        [tenantID] { return mdlSeedMenuRepair::RepairMenusAndSeedActions(tenantID); },
        mdlSeedInventory::SeedV523Defaults,
    };
    for (const auto& step : steps) {
        // A failed step's statements are already counted; only a lost connection,
        // on which nothing further can succeed, ends the seeding.
        step();
        if (!gConn.IsOpen()) {
            MsgBox(QStringLiteral("SeedAll Error : ") + gConn.LastError());
            return;
        }
    }
}

bool SeedSystemModules()
{
    // A negative count means the insert failed; 0 is a success in which every module was already
    // there.
    const int inserted = SeedTable::InsertMissing(QStringLiteral("tbl_SystemModule"), {"ModuleKey", "ModuleName", "IsActive"}, 1,
                                                  {
                                                      {"SYSTEM", "System", 1},
                                                      {"ACCOUNTS", "Accounts", 1},
                                                      {"TICKETING", "Ticketing", 1},
                                                      {"CRM", "CRM", 1},
                                                      {"HR", "HR", 1},
                                                      {"POS", "POS", 1},
                                                      {"DASHBOARD", "Dashboard", 1},
                                                      {"ADMIN", "Admin", 1},
                                                      {"VILLAGECARE", "Village Care", 1},
                                                  });
    // An earlier release registered the party portal as a module; its keys and
    // menu entries belong to ACCOUNTS.
    const bool deleted = gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemModule WHERE ModuleKey = ?"), {"PARTY"});
    return inserted >= 0 && deleted;
}

// Adds the configured administrator only when no active one exists. Inactive rows do not count, so
// a database whose administrators are all switched off gets a new row. The row is flagged to
// change its password, since it starts with the one from the installation settings.
bool SeedSuperAdmin()
{
    // Active as the sign-in reads it: a missing flag counts as active.
    auto active = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Admins FROM tbl_SuperAdmin WHERE COALESCE(IsActive, 1) = 1"));
    // Without an answer it is unknown whether an administrator exists, so none is added.
    if (!active)
        return false;
    if (!active->Eof() && active->Int(QStringLiteral("Admins")) > 0)
        return true;
    const AdministratorSettings& admin = CurrentInstall().administrator;
    const QString hash = HashPassword(admin.password);
    // No row is written without a usable password hash.
    if (hash.isEmpty())
        return false;
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_SuperAdmin (Username, Password, IsActive, MustChangePassword) "
                                        "VALUES (?, ?, 1, 1)"),
                         {admin.user, hash});
}

// Decides the flag by testing the configured first password against each stored hash: a match
// gives 1, a password since changed gives 0. Only rows with a NULL flag are read, so a row is
// settled once and those SeedSuperAdmin inserts, already at 1, are passed over.
bool MarkSeededAdminPasswords()
{
    auto rs = gConn.Query(QStringLiteral("SELECT AdminID, Password FROM tbl_SuperAdmin WHERE MustChangePassword IS NULL"));
    if (!rs)
        return false;
    const QString seeded = CurrentInstall().administrator.password;
    bool ok = true;
    // Execute stands before && ok so that a failed update does not short-circuit the remaining
    // rows; one failure still makes the result false.
    for (; !rs->Eof(); rs->MoveNext())
        ok = gConn.Execute(QStringLiteral("UPDATE tbl_SuperAdmin SET MustChangePassword = ? WHERE AdminID = ?"),
                           {VerifyPassword(seeded, rs->Text(QStringLiteral("Password"))) ? 1 : 0,
                            rs->Int(QStringLiteral("AdminID"))})
            && ok;
    return ok;
}

} // namespace mdlSeed
