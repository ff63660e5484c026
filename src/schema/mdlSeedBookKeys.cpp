/*
 * Adds separate permission keys for writing actions and passes each one on to the roles that
 * already hold a related key. SeedBookWriteKeys first collects the keys the catalogue lacks, then
 * files them under a module, and last copies the permissions, in that order because a key's
 * absence from the catalogue is the sign that it is new. It should run after the view keys are in
 * the catalogue, since their modules are read from there.
 */
#include "mdlSeedBookKeys.h"
#include "mdlSeedActionKeys.h"
#include "core/db/mdlDB.h"

namespace mdlSeedBookKeys {

namespace {

// One write key together with the existing keys that qualify a role for it.
struct WriteKey {
    QString key;
    QString name;
    QString viewKey; // roles allowed this get the key once
    // Left out for the entries where a single qualifying key is enough.
    QString orKey = {}; // and roles allowed this one
};

const QList<WriteKey>& WriteKeys()
{
    // An entry added here is granted at the next run that finds its key missing from
    // tbl_ActionKey. If another seeder has catalogued the same key earlier, it counts as known and
    // no role receives it from here.
    static const QList<WriteKey> keys = {
        {kPeriodLock, QStringLiteral("Lock Accounting Periods"), QStringLiteral("PERIOD_CLOSE_VIEW")},
        {kChequeDeposit, QStringLiteral("Deposit Cheques"), QStringLiteral("CHEQUE_REGISTER_VIEW")},
        {kChequeClear, QStringLiteral("Clear Cheques"), QStringLiteral("CHEQUE_REGISTER_VIEW")},
        {kChequeReturn, QStringLiteral("Return Cheques"), QStringLiteral("CHEQUE_REGISTER_VIEW")},
        {kChequeCancel, QStringLiteral("Cancel Cheques"), QStringLiteral("CHEQUE_REGISTER_VIEW")},
        {kChequeImport, QStringLiteral("Import Existing Cheques"), QStringLiteral("CHEQUE_REGISTER_VIEW")},
        {kAssetPurchase, QStringLiteral("Record Fixed Asset Purchases"), QStringLiteral("FIXED_ASSET_VIEW")},
        {kAssetDispose, QStringLiteral("Dispose Fixed Assets"), QStringLiteral("FIXED_ASSET_VIEW")},
        {kDepreciationRun, QStringLiteral("Run Depreciation"), QStringLiteral("FIXED_ASSET_VIEW")},
        {kRecurringSave, QStringLiteral("Save Recurring Journals"), QStringLiteral("RECURRING_JOURNAL_VIEW")},
        {kRecurringGenerate, QStringLiteral("Generate Recurring Journals"), QStringLiteral("RECURRING_JOURNAL_VIEW")},
        {kBankReconSave, QStringLiteral("Save Bank Reconciliations"), QStringLiteral("BANK_RECON_VIEW")},
        {kOpeningPost, QStringLiteral("Post Account Opening Balances"), QStringLiteral("OPENING_BALANCE_ENTRY")},
        {kBudgetSave, QStringLiteral("Save Budgets"), QStringLiteral("BUDGET_VIEW")},
        {kProfitPartnerSave, QStringLiteral("Add Profit Partners"), QStringLiteral("PROFIT_SHARING_VIEW")},
        {kProfitPartnerDelete, QStringLiteral("Delete Profit Partners"), QStringLiteral("PROFIT_SHARING_VIEW")},
        {kProfitDistribute, QStringLiteral("Record Profit Distributions"), QStringLiteral("PROFIT_SHARING_VIEW")},
        {kNotificationRuleSave, QStringLiteral("Save Notification Rules"), QStringLiteral("NOTIFICATIONSETTINGS_VIEW")},
        {kNotificationTemplateSave, QStringLiteral("Save Notification Templates"),
         QStringLiteral("NOTIFICATIONTEMPLATE_VIEW")},
        {kNotificationTemplateDelete, QStringLiteral("Delete Notification Templates"),
         QStringLiteral("NOTIFICATIONTEMPLATE_VIEW")},
        {QStringLiteral("NOTIFICATION_GATEWAY_SAVE"), QStringLiteral("Save Notification Gateways"),
         QStringLiteral("NOTIFICATIONGATEWAY_VIEW")},
        {QStringLiteral("NOTIFICATION_GATEWAY_DELETE"), QStringLiteral("Delete Notification Gateways"),
         QStringLiteral("NOTIFICATIONGATEWAY_VIEW")},
        {QStringLiteral("NOTIFICATION_GATEWAY_TEST"), QStringLiteral("Test Notification Gateways"),
         QStringLiteral("NOTIFICATIONGATEWAY_VIEW")},
        // The inventory diagnostic makes the standard inventory heads.
        {QStringLiteral("ACCOUNTHEAD_ADD"), QStringLiteral("Account Head Add"), QStringLiteral("ACCOUNTHEAD_VIEW")},
        // Opening stock entry: whoever could adjust stock.
        {QStringLiteral("STOCK_EDIT"), QStringLiteral("Stock Edit"), QStringLiteral("STOCK_ADJUST")},
        // Travel masters: the edit and delete rights go to whoever could add or edit.
        {QStringLiteral("ROUTE_EDIT"), QStringLiteral("Route Edit"), QStringLiteral("ROUTE_ADD")},
        {QStringLiteral("ROUTE_DELETE"), QStringLiteral("Route Delete"), QStringLiteral("ROUTE_ADD")},
        {QStringLiteral("HOTEL_DELETE"), QStringLiteral("Delete Hotel"), QStringLiteral("HOTEL_CREATE"),
         QStringLiteral("HOTEL_EDIT")},
        {QStringLiteral("VEHICLETYPE_DELETE"), QStringLiteral("Delete Vehicle Type"),
         QStringLiteral("VEHICLETYPE_CREATE"), QStringLiteral("VEHICLETYPE_EDIT")},
        {QStringLiteral("SERVICETYPE_DELETE"), QStringLiteral("Delete Service Type"),
         QStringLiteral("SERVICETYPE_CREATE"), QStringLiteral("SERVICETYPE_EDIT")},
    };
    return keys;
}

} // namespace

// On a database that already has all the keys, the work ends after one lookup per entry, with
// empty lists and no grants.
bool SeedBookWriteKeys()
{
    // Only a key the catalogue did not hold yet is handed out, so this happens once.
    QList<WriteKey> fresh;
    // All lookups are made before anything is inserted, as the inserts below would make the new
    // keys look old.
    for (const WriteKey& key : WriteKeys()) {
        // A deactivated key still has its row and so counts as known.
        auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_ActionKey WHERE ActionKey = ? LIMIT 1"), {key.key});
        if (!rs)
            return false;
        if (rs->Eof())
            fresh.append(key);
    }
    // A write key is filed under the module of the screen's view key.
    QList<mdlSeedActionKeys::ActionKeyDef> defs;
    // With the built-in catalogue, NOTIFICATION_RULE_SAVE takes SYSTEM from
    // NOTIFICATIONSETTINGS_VIEW, and ROUTE_EDIT takes TICKETING from ROUTE_ADD.
    for (const WriteKey& key : fresh) {
        auto module = gConn.Query(QStringLiteral("SELECT ModuleKey FROM tbl_ActionKey WHERE ActionKey = ? LIMIT 1"),
                                  {key.viewKey});
        if (!module)
            return false;
        // A missing view key and one without a module both end as an empty text here and fall back
        // to ACCOUNTS. That choice lasts, because AddActionKeys does not touch the row again.
        const QString moduleKey = module->Eof() ? QString() : module->Text(QStringLiteral("ModuleKey"));
        defs.append({key.key, key.name, moduleKey.isEmpty() ? QStringLiteral("ACCOUNTS") : moduleKey});
    }
    if (!mdlSeedActionKeys::AddActionKeys(defs))
        return false;
    bool ok = true;
    // The statement stands before "&& ok", so a failure for one key does not keep the others from
    // being granted.
    for (const WriteKey& key : fresh) {
        // Covers all tenants in one statement per key. A role allowed both HOTEL_CREATE and
        // HOTEL_EDIT matches twice, and DISTINCT reduces that to one new row for HOTEL_DELETE. The
        // NOT EXISTS part leaves a role alone if it has any row for the new key, a refusal
        // included. The key is bound twice, first as the value to insert and last for that test.
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                          "SELECT DISTINCT v.TenantID, v.RoleID, ?, 1 FROM tbl_ActionPermission v "
                                          "WHERE v.ActionKey IN (?, ?) AND v.IsAllowed = 1 AND NOT EXISTS (SELECT 1 "
                                          "FROM tbl_ActionPermission w WHERE w.TenantID = v.TenantID "
                                          "AND w.RoleID = v.RoleID AND w.ActionKey = ?)"),
                           {key.key, key.viewKey, key.orKey, key.key})
            && ok;
    }
    return ok;
}

} // namespace mdlSeedBookKeys
