/*
 * Runs upkeep batches once per application version and keeps day stamps for daily operations, all
 * remembered as rows of tbl_SystemSettings. The database batch and the daily stamps are stored
 * under tenant 0, the tenant batch under the tenant's own id. Each guard reads its key, compares
 * it with the current version or date, and the key is written after the work. Any difference in
 * the text makes the work due again, so the steps must bear being repeated.
 */
#include "mdlRunOnce.h"
#include "mdlTwinColumnRepair.h"
#include "mdlTwinColumns.h"
#include "mdlDefaultRoles.h"
#include "mdlGroupTypes.h"
#include "mdlLedgerDays.h"
#include "mdlMenuOrder.h"
#include "mdlOwnWorkIndexes.h"
#include "mdlLookupIndexes.h"
#include "mdlPosShiftTables.h"
#include "mdlPrintTemplateRepair.h"
#include "mdlPricingTables.h"
#include "mdlPurchaseTableDefs.h"
#include "mdlSalesEngineTables.h"
#include "mdlSalesRulesTables.h"
#include "mdlSeed.h"
#include "mdlSeedBookKeys.h"
#include "mdlSeedDefaultPrintTemplates.h"
#include "mdlSeedGlobalSettings.h"
#include "mdlSeedInventoryAccounts.h"
#include "mdlSeedInventoryMenus.h"
#include "mdlSeedMenuRepair.h"
#include "mdlSeedMenus.h"
#include "mdlVcCollectionTables.h"
#include "mdlSeedPrintTemplates.h"
#include "mdlSeedTenantDefaults.h"
#include "mdlStartupStep.h"
#include "mdlStockCoreTables.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlNumbering.h"
#include <QDate>
#include "core/base/Versions.h"

namespace mdlRunOnce {

namespace {

const QString kFingerprintKey = QStringLiteral("V524_OPS_FINGERPRINT");
const QString kTenantKey = QStringLiteral("V524_TENANT_OPS_DONE");
const QString kDailyPrefix = QStringLiteral("DAILY_OP_");

QString ReadKey(int tenantID, const QString& key)
{
    // A missing row and a failed query both give an empty string, which matches neither a version
    // nor a date, so the operation counts as not done. With several rows for one key the lowest
    // SettingID wins, whatever its branch.
    auto rs = gConn.Query(QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings "
                                         "WHERE SettingKey = ? AND TenantID = ? ORDER BY SettingID LIMIT 1"),
                          {key, tenantID});
    return (rs && !rs->Eof()) ? rs->Text(QStringLiteral("SettingValue")) : QString();
}

// Replaces every row of the tenant's key with one row without a branch.
bool WriteKey(int tenantID, const QString& key, const QString& value)
{
    // The old rows must go first: ReadKey takes the lowest SettingID, so a row left behind would
    // hide the new value. The chain stops at the first failure and then never reaches Commit.
    db::Transaction tx(gConn);
    return tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = ?"),
                         {key, tenantID})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                                        "VALUES (?, NULL, ?, ?)"),
                         {tenantID, key, value})
        && tx.Commit();
}

QString Today()
{
    // The date is the workstation's local one, and IsDailyOpDone compares it as text.
    return db::DateText(QDate::currentDate());
}

// Every step runs whatever the ones before it did.
void RunBatch()
{
    // Values returned by the steps are ignored here; whether the batch succeeded is decided by
    // RunStep alone.
    mdlTwinColumns::ReconcileV524Schema();
    mdlTwinColumnRepair::RunSchemaRepair();
    mdlSeedDefaultPrintTemplates::SeedDefaultPrintTemplatesAllTenants();
    mdlPrintTemplateRepair::RepairPrintTemplates();
    mdlLookupIndexes::EnsurePerformanceIndexes();
    mdlNumbering::EnsureV533Schema();
    mdlNumbering::EnsureNumberingSequenceTable();
    mdlDefaultRoles::EnsureDefaultRoles();
    mdlSeedInventoryMenus::SeedV523Menus();
    mdlMenuOrder::ReorderMenusV548();
    mdlMenuOrder::FixInventoryMenuForms();
    mdlGroupTypes::RepairGroupTypes();
    mdlSeedBookKeys::SeedBookWriteKeys();
    mdlSeedMenuRepair::RepairMenuActionKeys();
    mdlSeedMenuRepair::SeedPartyDashboardEntry(0);
    mdlSeedMenuRepair::SeedReportsViewKey();
    mdlSeedMenus::SeedAdminPasswordEntry();
    mdlVcCollectionTables::EnsureDashboardIndexes();
    mdlSeedGlobalSettings::SeedUpdateAddresses();
    mdlSeedGlobalSettings::KeepProgramVersion();
    mdlStockCoreTables::EnsureStockCoreSchema();
    mdlStockCoreTables::SeedDefaultAdjustReasonsAllTenants();
    mdlPricingTables::EnsurePricingSchema();
    mdlPricingTables::SeedDefaultPaymentMethodsAllTenants();
    mdlSeedTenantDefaults::SeedCompanySettingsAllTenants();
    mdlPricingTables::SeedStandardPriceGroupsAllTenants();
    // The tables come before their seeds: SeedLoyaltyDefaults counts the rows of tbl_LoyaltyTier
    // and tbl_LoyaltyConfig and gives up when it cannot read them.
    mdlSalesEngineTables::EnsureSalesEngineSchema();
    mdlSalesEngineTables::SeedLoyaltyDefaultsAllTenants();
    mdlSalesRulesTables::EnsureSalesRulesSchema();
    mdlSalesRulesTables::SeedSalesPolicyAllTenants();
    mdlSalesRulesTables::SeedCommissionConfigAllTenants();
    mdlSeedInventoryAccounts::SeedPostingAccountsAllTenants();
    mdlPurchaseTableDefs::EnsureApprovalColumns();
    mdlPosShiftTables::EnsurePOSShiftSchema();
    mdlPosShiftTables::SeedPOSConfigAllTenants();
    mdlOwnWorkIndexes::EnsureOwnWorkIndexes();
    mdlLedgerDays::DateRowsByTheirDocuments();
    mdlSeed::MarkSeededAdminPasswords();
}

} // namespace

void RunV524Operations()
{
    // The table is checked first because ReadKey queries it. Returning here records nothing, so a
    // later call tries again.
    if (!db::TableExists(QStringLiteral("tbl_SystemSettings")) || ReadKey(0, kFingerprintKey) == kAppVersion)
        return;
    if (mdlStartupStep::RunStep(QStringLiteral("V5.24 operations"), RunBatch))
        WriteKey(0, kFingerprintKey, kAppVersion);
}

void RunTenantOperations(int tenantId)
{
    if (ReadKey(tenantId, kTenantKey) == kAppVersion)
        return;
    // The lambda carries the tenant id along, so that RunStep can run it without arguments as it
    // does RunBatch.
    const auto seed = [tenantId] {
        mdlSeedPrintTemplates::SeedTenantTemplates(tenantId);
        mdlSeedDefaultPrintTemplates::SeedDefaultPrintTemplates(tenantId);
    };
    if (mdlStartupStep::RunStep(QStringLiteral("Tenant operations"), seed))
        WriteKey(tenantId, kTenantKey, kAppVersion);
}

void ClearV524OpsFingerprint()
{
    // Only the row of tenant 0 goes; the tenants' own keys stay, so their sign-in batch is not
    // made due by this.
    gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = 0"),
                  {kFingerprintKey});
}

bool IsDailyOpDone(const QString& opName)
{
    // An operation named BACKUP is looked up as DAILY_OP_BACKUP. Asking does not stamp it: the
    // caller runs the operation and then calls MarkDailyOpDone.
    return ReadKey(0, kDailyPrefix + opName) == Today();
}

void MarkDailyOpDone(const QString& opName)
{
    WriteKey(0, kDailyPrefix + opName, Today());
}

} // namespace mdlRunOnce
