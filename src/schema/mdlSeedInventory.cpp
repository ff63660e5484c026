/*
 * Seeds the lookup data that the inventory, sales, purchase and point-of-sale features need:
 * modules, the action keys that belong to them, and defaults for tenants. Two ways of handling
 * failure are used. The release pass runs its steps in order and stops at the first failure,
 * because later steps read what earlier ones wrote; the per-tenant work carries on through
 * failures and reports them at the end, because its parts are run independently. Lookups keep a
 * failed query apart from an absent row, so that an absent one can pass as id 0 while a failed one
 * makes the step return false.
 */
#include "mdlSeedInventory.h"
#include "SeedTable.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventoryAccounts.h"
#include "mdlSeedInventoryMenus.h"
#include "mdlSeedInventoryNotify.h"
#include "mdlSeedInventorySettings.h"
#include "mdlSeedNumberSeries.h"
#include "mdlPricingTables.h"
#include "mdlSalesEngineTables.h"
#include "mdlPosShiftTables.h"
#include "mdlSalesRulesTables.h"
#include "mdlStockCoreTables.h"

namespace mdlSeedInventory {

namespace {

// Plain character pointers keep the table constexpr; the texts become QString only while the rows
// are built.
struct ModuleRow {
    const char* key;
    const char* name;
};

// Keys are what tbl_ActionKey rows refer to, so renaming one here means changing kActionKeys as
// well. POS and ADMIN, which some action keys name, are not added by this table; their ids come
// from whatever rows tbl_SystemModule already holds.
constexpr ModuleRow kModules[] = {
    {"INVENTORY", "Inventory"},
    {"SALES", "Sales"},
    {"PURCHASE", "Purchase"},
};

// The module is given by key, not by id, because ids are assigned by the database and may differ
// between installations. SeedV523ActionKeys finds the id at run time and stores both.
struct ActionKeyRow {
    const char* key;
    const char* name;
    const char* module;
};

// The key in the first column decides whether a row is already there. Changing a key therefore
// adds a second row beside the old one, while changing only a name has no effect on databases that
// already hold the key.
constexpr ActionKeyRow kActionKeys[] = {
        {"PRODUCT_VIEW", "Product View", "INVENTORY"},
        {"PRODUCT_ADD", "Product Add", "INVENTORY"},
        {"PRODUCT_EDIT", "Product Edit", "INVENTORY"},
        {"PRODUCT_DELETE", "Product Delete", "INVENTORY"},
        {"PRODUCTLIST_VIEW", "Product List View", "INVENTORY"},
        {"BARCODE_VIEW", "Barcode View", "INVENTORY"},
        {"BARCODE_ADD", "Barcode Add", "INVENTORY"},
        {"BARCODE_DELETE", "Barcode Delete", "INVENTORY"},
        {"STOCK_VIEW", "Stock View", "INVENTORY"},
        {"STOCK_IN", "Stock In", "INVENTORY"},
        {"STOCK_OUT", "Stock Out", "INVENTORY"},
        {"STOCK_TRANSFER", "Stock Transfer", "INVENTORY"},
        {"STOCK_ADJUST", "Stock Adjust", "INVENTORY"},
        {"STOCKTAKE_VIEW", "Stock Take View", "INVENTORY"},
        {"STOCKTAKE_ADD", "Stock Take Add", "INVENTORY"},
        {"STOCKTAKE_APPROVE", "Stock Take Approve", "INVENTORY"},
        {"WAREHOUSE_VIEW", "Warehouse View", "INVENTORY"},
        {"WAREHOUSE_MANAGE", "Warehouse Manage", "INVENTORY"},
        {"STOCKLEDGER_VIEW", "Stock Ledger View", "INVENTORY"},
        {"STOCKLEVEL_REPORT", "Stock Level Report", "INVENTORY"},
        {"STOCKAGING_REPORT", "Stock Aging Report", "INVENTORY"},
        {"REORDER_REPORT", "Reorder Report", "INVENTORY"},
        {"INVENTORY_DASHBOARD", "Inventory Dashboard", "INVENTORY"},
        {"REPORTS_VIEW", "Reports View", "INVENTORY"},
        {"QUOTATION_VIEW", "Quotation View", "SALES"},
        {"QUOTATION_ADD", "Quotation Add", "SALES"},
        {"QUOTATION_EDIT", "Quotation Edit", "SALES"},
        {"QUOTATION_DELETE", "Quotation Delete", "SALES"},
        {"QUOTATION_APPROVE", "Quotation Approve", "SALES"},
        {"QUOTATION_CONVERT", "Quotation Convert", "SALES"},
        {"QUOTATION_PRINT", "Quotation Print", "SALES"},
        {"SALESORDER_VIEW", "Sales Order View", "SALES"},
        {"SALESORDER_ADD", "Sales Order Add", "SALES"},
        {"SALESORDER_EDIT", "Sales Order Edit", "SALES"},
        {"SALESORDER_DELETE", "Sales Order Delete", "SALES"},
        {"SALESORDER_APPROVE", "Sales Order Approve", "SALES"},
        {"SALESORDER_CANCEL", "Sales Order Cancel", "SALES"},
        {"SALESINVOICE_VIEW", "Sales Invoice View", "SALES"},
        {"SALESINVOICE_ADD", "Sales Invoice Add", "SALES"},
        {"SALESINVOICE_EDIT", "Sales Invoice Edit", "SALES"},
        {"SALESINVOICE_POST", "Sales Invoice Post", "SALES"},
        {"SALESINVOICE_VOID", "Sales Invoice Void", "SALES"},
        {"SALESINVOICE_PRINT", "Sales Invoice Print", "SALES"},
        {"SALESINVOICE_EMAIL", "Sales Invoice Email", "SALES"},
        {"CREDITNOTE_VIEW", "Credit Note View", "SALES"},
        {"CREDITNOTE_ADD", "Credit Note Add", "SALES"},
        {"CREDITNOTE_APPROVE", "Credit Note Approve", "SALES"},
        {"SALESMAN_ASSIGN", "Assign Other Salesmen", "SALES"},
        {"SALES_REGISTER", "Sales Register", "SALES"},
        {"SALES_AGING_REPORT", "Sales Aging Report", "SALES"},
        {"SALES_DASHBOARD", "Sales Dashboard", "SALES"},
        {"SHOW_MARGIN", "Show Cost/Margin in Invoice & POS", "SALES"},
        {"POLICY_OVERRIDE", "Policy Violation Override", "ADMIN"},
        {"PURCHASEORDER_VIEW", "Purchase Order View", "PURCHASE"},
        {"PURCHASEORDER_ADD", "Purchase Order Add", "PURCHASE"},
        {"PURCHASEORDER_EDIT", "Purchase Order Edit", "PURCHASE"},
        {"PURCHASEORDER_DELETE", "Purchase Order Delete", "PURCHASE"},
        {"PURCHASEORDER_APPROVE", "Purchase Order Approve", "PURCHASE"},
        {"PURCHASEORDER_CANCEL", "Purchase Order Cancel", "PURCHASE"},
        {"PURCHASEORDER_PRINT", "Purchase Order Print", "PURCHASE"},
        {"GRN_VIEW", "GRN View", "PURCHASE"},
        {"GRN_ADD", "GRN Add", "PURCHASE"},
        {"GRN_EDIT", "GRN Edit", "PURCHASE"},
        {"GRN_QC", "GRN QC Check", "PURCHASE"},
        {"GRN_APPROVE", "GRN Approve", "PURCHASE"},
        {"GRN_POST", "GRN Post", "PURCHASE"},
        {"SUPPLIERINVOICE_VIEW", "Supplier Invoice View", "PURCHASE"},
        {"SUPPLIERINVOICE_ADD", "Supplier Invoice Add", "PURCHASE"},
        {"SUPPLIERINVOICE_MATCH", "Supplier Invoice Match", "PURCHASE"},
        {"SUPPLIERINVOICE_POST", "Supplier Invoice Post", "PURCHASE"},
        {"PURCHASERETURN_VIEW", "Purchase Return View", "PURCHASE"},
        {"PURCHASERETURN_ADD", "Purchase Return Add", "PURCHASE"},
        {"PURCHASERETURN_APPROVE", "Purchase Return Approve", "PURCHASE"},
        {"PURCHASE_REGISTER", "Purchase Register", "PURCHASE"},
        {"PURCHASE_AGING_REPORT", "Purchase Aging Report", "PURCHASE"},
        {"PURCHASE_DASHBOARD", "Purchase Dashboard", "PURCHASE"},
        {"POSTERMINAL_VIEW", "POS Terminal View", "POS"},
        {"POSTERMINAL_MANAGE", "POS Terminal Manage", "POS"},
        {"POSTERMINAL_OPEN", "POS Terminal Open", "POS"},
        {"POSTERMINAL_CLOSE", "POS Terminal Close", "POS"},
        {"POSSALE_VIEW", "POS Sale View", "POS"},
        {"POSSALE_ADD", "POS Sale Add", "POS"},
        {"POSSALE_DISCOUNT", "POS Apply Discount", "POS"},
        {"POSSALE_HOLD", "POS Hold Bill", "POS"},
        {"POSSALE_RESUME", "POS Resume Bill", "POS"},
        {"POSSALE_SPLIT", "POS Split Bill", "POS"},
        {"POSSALE_VOID", "POS Void Sale", "POS"},
        {"POSSALE_PAYMENT", "POS Process Payment", "POS"},
        {"POSRECEIPT_PRINT", "POS Receipt Print", "POS"},
        {"POSRECEIPT_EMAIL", "POS Receipt Email", "POS"},
        {"POSREPORT_XREPORT", "POS X-Report", "POS"},
        {"POSREPORT_ZREPORT", "POS Z-Report", "POS"},
        {"POS_DASHBOARD", "POS Dashboard", "POS"},
};

} // namespace

// Keeps two outcomes apart: nullopt when the query failed, and 0 when it ran but gave no row, no
// column or a NULL. Callers can thus take 0 as "not found", provided that 0 is not a valid value
// of what they ask for.
std::optional<int> FirstInt(const QString& sql, const QVariantList& params)
{
    const std::optional<db::Recordset> rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    if (rs->Eof() || rs->FieldCount() == 0)
        return 0;
    // A value that cannot be read as a number also becomes 0, as toInt does by default.
    return NZ(rs->Value(0), 0).toInt();
}

// Should a key occur more than once, the lowest ModuleID wins, so repeated lookups agree with each
// other.
std::optional<int> ModuleID(const QString& moduleKey)
{
    return FirstInt(
        QStringLiteral("SELECT ModuleID FROM tbl_SystemModule WHERE ModuleKey = ? ORDER BY ModuleID LIMIT 1"),
        {moduleKey});
}

// Looks each key up once and remembers the answer. An absent module is remembered as 0 too, so a
// module added later is not seen by the same object; create a fresh ModuleIds after inserting
// modules.
int ModuleIds::Get(const QString& moduleKey)
{
    const auto found = m_ids.constFind(moduleKey);
    if (found != m_ids.cend())
        return *found;
    const std::optional<int> id = ModuleID(moduleKey);
    // Once false, m_ok stays false: a later successful lookup cannot hide an earlier failure. An
    // absent module does not clear it, since ModuleID then returns 0 and not nullopt.
    m_ok = m_ok && id.has_value();
    // A failed lookup is stored as well, so the same key is not queried again; m_ok is what tells
    // that 0 from an absent module.
    m_ids.insert(moduleKey, id.value_or(0));
    return id.value_or(0);
}

// Calls the function given for each active tenant in order of id and returns true only when the
// tenant query and every call succeeded. With no active tenant nothing is called and the result is
// true.
bool ForEachActiveTenant(const std::function<bool(int tenantID)>& seed)
{
    const std::optional<db::Recordset> tenants =
        gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE IsActive = 1 ORDER BY TenantID"));
    if (!tenants)
        return false;
    bool ok = true;
    // The loop moves through a copy, because the recordset held in the const optional cannot be
    // advanced. The call comes before "&& ok", so a failure at tenant 2 still leaves tenant 3 its
    // turn.
    for (db::Recordset rs = *tenants; !rs.Eof(); rs.MoveNext())
        ok = seed(rs.Int(QStringLiteral("TenantID"))) && ok;
    return ok;
}

// Must run before SeedV523ActionKeys, which looks up the ids created here.
bool SeedV523Modules()
{
    QList<QVariantList> rows;
    for (const ModuleRow& m : kModules)
        rows << QVariantList{QString::fromLatin1(m.key), QString::fromLatin1(m.name), 1};
    // Only ModuleKey, the first column, is compared. A module that was renamed or switched off is
    // therefore present and keeps its name and state; the IsActive value of 1 applies to new rows
    // only.
    return SeedTable::InsertMissing(QStringLiteral("tbl_SystemModule"),
                                    {QStringLiteral("ModuleKey"), QStringLiteral("ModuleName"),
                                     QStringLiteral("IsActive")},
                                    1, rows)
        >= 0;
}

// Builds all rows first, finding each module's id on the way, and inserts them in one call. The
// table names five modules, so the cache reduces the lookups from one per key to five.
bool SeedV523ActionKeys()
{
    // Created anew for each run, so that it reads the modules as they stand after SeedV523Modules
    // and carries over no older zeros.
    ModuleIds modules;
    QList<QVariantList> rows;
    for (const ActionKeyRow& a : kActionKeys) {
        const QString module = QString::fromLatin1(a.module);
        // The module is stored twice, as key and as id; the id is 0 when no module row has that
        // key.
        rows << QVariantList{QString::fromLatin1(a.key), QString::fromLatin1(a.name), module,
                             modules.Get(module), 1};
    }
    const int inserted = SeedTable::InsertMissing(
        QStringLiteral("tbl_ActionKey"),
        {QStringLiteral("ActionKey"), QStringLiteral("ActionName"), QStringLiteral("ModuleKey"),
         QStringLiteral("ModuleID"), QStringLiteral("IsActive")},
        1, rows);
    // Success needs both parts: the insert must not have failed, and no module lookup may have
    // failed while the rows were built. Ok() is asked only after all Get calls, when it covers
    // every one of them.
    return inserted >= 0 && modules.Ok();
}

// Sets up one tenant: ledger accounts, notification templates, adjustment reasons, price groups,
// loyalty, sales policy, point of sale and number series. Each call is written before "&& ok" so
// that it runs whatever happened earlier. If the price groups fail, for example, the number series
// are still seeded and the result is false. Keep that order of operands when adding a step.
bool SeedInventoryTenant(int tenantID)
{
    bool ok = mdlSeedInventoryAccounts::SeedInventoryAccounts(tenantID);
    ok = mdlSeedInventoryAccounts::SeedPostingAccounts(tenantID) && ok;
    ok = mdlSeedInventoryNotify::SeedInventoryNotificationTemplates(tenantID) && ok;
    ok = mdlStockCoreTables::SeedDefaultAdjustReasons(tenantID) && ok;
    ok = mdlPricingTables::SeedStandardPriceGroups(tenantID) && ok;
    ok = mdlSalesEngineTables::SeedLoyaltyDefaults(tenantID) && ok;
    ok = mdlSalesRulesTables::SeedSalesPolicy(tenantID) && ok;
    ok = mdlPosShiftTables::SeedPOSConfig(tenantID) && ok;
    // The last step follows the same pattern: it runs first and is then combined with the earlier
    // results.
    return mdlSeedNumberSeries::SeedInventoryNumberSeries(tenantID) && ok;
}

// Opens no transaction around the steps, so a failure at step four does not itself undo the first
// three. The modules and action keys are inserted only where missing, so repeating the pass does
// not duplicate them.
bool SeedV523Defaults()
{
    // Later steps look up what earlier ones wrote (modules before keys and menus),
    // so the first failure ends the pass.
    const std::function<bool()> steps[] = {
        SeedV523Modules,
        SeedV523ActionKeys,
        mdlSeedInventoryNotify::SeedV523NotificationActions,
        mdlSeedInventoryMenus::SeedV523Menus,
        mdlSeedInventorySettings::SeedV523SettingDefinitions,
        mdlSeedInventoryNotify::SeedV523NotificationTemplates,
        mdlSeedNumberSeries::SeedV523NumberSeries,
        mdlSeedInventoryAccounts::SeedInventoryAccountsAllTenants,
    };
    // The message is built right after the failing step, before another statement can replace the
    // connection's last error. The user sees it once, and the caller learns of the failure from
    // the result.
    for (const auto& step : steps) {
        if (!step()) {
            MsgBox(QStringLiteral("SeedV523Defaults Error: ") + gConn.LastError(), MsgButtons::OK);
            return false;
        }
    }
    return true;
}

} // namespace mdlSeedInventory
