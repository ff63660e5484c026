/*
 * Brings existing tenants up to the seeds of the running release, one transaction per tenant.
 * TenantsToGive picks those whose stored key differs from kAppVersion, GiveTenant runs the seeders
 * and writes the key last, and GiveSeedsToExistingTenants counts the successes. A tenant that
 * fails keeps its old key and is picked again at the next run.
 */
#include "mdlExistingTenantSeeds.h"
#include "mdlPricingTables.h"
#include "mdlSeedChartOfAccounts.h"
#include "mdlSeedInventoryAccounts.h"
#include "mdlSeedTenantDefaults.h"
#include "mdlStartupStep.h"
#include "core/base/Versions.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"

namespace mdlExistingTenantSeeds {

namespace {

const QString kGivenKey = QStringLiteral("SEEDS_GIVEN_RELEASE");

// The list is read to its end before any seeding, since the seeding changes the settings this
// query reads. A failed query gives an empty list.
QList<int> TenantsToGive()
{
    QList<int> tenants;
    auto rs = gConn.Query(QStringLiteral("SELECT t.TenantID FROM tbl_Tenant t WHERE t.TenantID > 0 AND NOT EXISTS "
                                         "(SELECT 1 FROM tbl_SystemSettings s WHERE s.TenantID = t.TenantID "
                                         "AND s.BranchID IS NULL AND s.SettingKey = ? AND s.SettingValue = ?) "
                                         "ORDER BY t.TenantID"),
                          {kGivenKey, kAppVersion});
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    return tenants;
}

// Deleting first leaves one row per tenant. The insert names no BranchID, which matches the
// BranchID IS NULL test in TenantsToGive.
bool MarkGiven(int tenant)
{
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = ?"),
                         {tenant, kGivenKey})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) "
                                        "VALUES (?, ?, ?)"),
                         {tenant, kGivenKey, kAppVersion});
}

// True when something was given; the key is written only when every statement succeeded.
bool GiveTenant(int tenant)
{
    // The error count also catches a failed statement that a seeder's own result does not show.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    const int heads = mdlSeedChartOfAccounts::GiveSeededHeads(tenant);
    const bool adjustments = mdlSeedInventoryAccounts::SeedStockAdjustmentHead(tenant);
    const bool settings = mdlSeedTenantDefaults::SeedSettingValues(tenant);
    const int methods = mdlPricingTables::GiveSeededPaymentMethods(tenant);
    // The order counts: MarkGiven runs only after the seeders' results have passed, and the commit
    // comes last.
    if (!tx.Active() || heads < 0 || !adjustments || !settings || methods < 0 || !MarkGiven(tenant)
        || gConn.ErrorCount() != errorsBefore || !tx.Commit())
        return false;
    // The key is already committed here; new settings or an adjustments head alone are not counted
    // or logged.
    if (heads + methods == 0)
        return false;
    mdlAuditLog::WriteAuditLog(gConn, {tenant, 0, 0}, QStringLiteral("tbl_AccountHead"), QStringLiteral("SEEDS_GIVEN"),
                               0, 0,
                               QStringLiteral("VORN %1 gave this business the heads and payment methods it posts to: "
                                              "%2 account head(s), %3 payment method(s)")
                                   .arg(kAppVersion)
                                   .arg(heads)
                                   .arg(methods));
    return true;
}

} // namespace

int GiveSeedsToExistingTenants()
{
    if (!db::TableExists(QStringLiteral("tbl_Tenant")) || !db::TableExists(QStringLiteral("tbl_SystemSettings")))
        return 0;
    int given = 0;
    mdlStartupStep::RunStep(QStringLiteral("Seeds of existing tenants"), [&given] {
        for (const int tenant : TenantsToGive())
            given += GiveTenant(tenant) ? 1 : 0;
    });
    return given;
}

} // namespace mdlExistingTenantSeeds
