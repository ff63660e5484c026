/*
 * Brings an already seeded menu up to date: it rewrites positions, then adds the keys and entries
 * of later screens. The private functions only hold data or pass a list to mdlSeedMenus, and
 * RepairMenusAndSeedActions runs them in a fixed order, keys before grants and notification
 * actions before their templates. LateKeys and LateMenus belong together, since most of the
 * entries name a key from the first list. SeedPartyDashboardEntry is a step of that pass and can
 * also be called alone. RepairMenuActionKeys is separate and is the only function here that sends
 * its own SQL.
 */
#include "mdlSeedMenuRepair.h"
#include "mdlSeedActionKeys.h"
#include "mdlSeedChartOfAccounts.h"
#include "mdlSeedInventory.h"
#include "mdlSeedMenus.h"
#include "mdlSeedNotifications.h"
#include "mdlSeedPrintTemplates.h"
#include "core/db/mdlDB.h"
#include <tuple>

namespace mdlSeedMenuRepair {

namespace {

using mdlSeedActionKeys::ActionKeyDef;
using mdlSeedMenus::MenuEntry;

// Positions written on every run, whatever the entries hold.
bool SetChildPositions()
{
    // Each row is the menu key followed by its value, so {"TICKET_INVOICE", 5} sets MenuOrder to 5
    // where MenuKey is TICKET_INVOICE. The blank lines part the branches, and the numbers start
    // over in each. A key with no row yet, such as TKT_SALES_REGISTER before LateMenus has run,
    // just updates nothing; its entry there carries the same 30. Keep the two lists in step when a
    // position of such an entry changes.
    return mdlSeedMenus::SetMenuValues({"MenuOrder"}, {
        {"TICKET_INVOICE", 5},
        {"TICKET_LIST", 6},
        {"TICKET_REFUND", 7},
        {"CREDIT_NOTE", 8},
        {"MENU_HOTEL_BOOKINGS", 9},
        {"MENU_CAR_BOOKINGS", 10},
        {"MENU_SERVICE_BOOKINGS", 11},
        {"SUPP_TICKET_PAY", 15},
        {"TICKET_ADM_PAY", 16},
        {"TICKET_ADM", 17},
        {"TICKET_BULK_IMPORT", 25},
        {"TKT_SALES_REGISTER", 30},
        {"TKT_PROFIT_REPORT", 31},
        {"TKT_REFUND_REPORT", 32},
        {"TKT_COMMISSION_REPORT", 33},
        {"TKT_ADM_REPORT", 34},
        {"TICKET_REPORT", 35},
        {"TKT_CUSTOMER_AGING", 36},
        {"TKT_SUPPLIER_AGING", 37},
        {"COUNTRY", 50},
        {"AIRLINE", 51},
        {"CITY", 52},
        {"AIRPORT", 53},
        {"ROUTE", 54},
        {"FLIGHT_SCHEDULE", 55},

        {"BRANCH", 1},
        {"USER", 2},
        {"ROLE", 3},
        {"ACTION_PERMISSION", 4},
        {"SETTINGS", 10},
        {"NUMBER_SERIES", 11},
        {"NOTIFICATION_SETTINGS", 20},
        {"NOTIFICATION_TEMPLATE", 21},
        {"NOTIFICATION_GATEWAY", 22},
        {"NOTIFICATION_LOG", 23},
        {"PRINT_TEMPLATES", 30},
        {"PRINT_SETTINGS", 31},
        {"CUSTOM_FIELDS", 40},
        {"TOOLBAR_CONFIG", 41},
        {"MENU_CONFIG", 42},
        {"ALERT_RULES", 50},
        {"AUDIT_LOG", 51},
        {"MY_DATA_EXPORT", 92},

        {"TENANT", 5},
        {"SYSTEM_MODULES", 20},
        {"ACTION_KEY", 21},
        {"NOTIFICATION_ACTION", 22},

        {"ACCOUNTS_DASH", 1},
        {"RECEIPT", 5},
        {"RECEIPT_LIST", 6},
        {"PAYMENT", 7},
        {"PAYMENT_LIST", 8},
        {"COMMISSION_MGT", 15},
        {"TRIAL_BALANCE", 20},
        {"LEDGER_STATEMENT", 21},
        {"PARTY", 30},
        {"ACCOUNT_GROUP", 31},
        {"ACCOUNT_HEAD", 32},
        {"PAYMENT_METHOD", 33},
        {"CURRENCY", 34},
        {"PARTY_USER_MGT", 50},
        {"PARTY_ROLE_MGT", 51},
        {"PARTY_PERM_MGT", 52},
        {"INCOMING_REQUEST", 53},
    });
}

// The top-level numbers are also written by SetTopLevelOrder in mdlSeedMenus, which gives
// ROOT_SYSTEM 7 and ROOT_ADMIN 8 against 4 and 7 here. Whichever pass runs last decides what the
// database holds.
bool SetTopLevelPositions()
{
    // Branches not listed, such as ROOT_CRM and ROOT_HR, keep the position they have.
    return mdlSeedMenus::SetMenuValues({"MenuOrder"}, {
        {"ROOT_DASHBOARD", 1},
        {"ROOT_ACCOUNTS", 2},
        {"ROOT_TICKETING", 3},
        {"ROOT_SYSTEM", 4},
        {"ROOT_ADMIN", 7},
    });
}

// Builds the list in three parts: written-out keys, generated add, edit and delete keys, then more
// written-out keys. RepairMenusAndSeedActions uses the result twice, for the catalogue and for the
// grants, so a key added here is also given to the administrator roles.
QList<ActionKeyDef> LateKeys()
{
    // A row is key, description, module. A key that a menu entry in LateMenus names must match it
    // letter for letter, because the two are tied by nothing but the text.
    QList<ActionKeyDef> keys = {
        {"TICKETING_DASHBOARD_VIEW", "View Ticketing Dashboard", "TICKETING"},
        {"TICKETING_DASHBOARD_FINANCIAL", "View Financial KPIs on Dashboard", "TICKETING"},
        {"PARTY_PORTAL_TICKETS", "Party Portal - View Tickets", "TICKETING"},
        {"PARTY_PORTAL_REFUNDS", "Party Portal - View Refunds", "TICKETING"},
        {"TICKET_NOTIFICATION_SEND", "Manually Send Ticket Notifications", "TICKETING"},
        {"TICKET_LINE_DELETE", "Delete Ticket Line Items (soft-delete)", "TICKETING"},

        {"HOTEL_BOOKING_LIST_VIEW", "View Hotel Bookings List", "TICKETING"},
        {"CAR_BOOKING_LIST_VIEW", "View Car Rentals List", "TICKETING"},
        {"SERVICE_BOOKING_LIST_VIEW", "View Service Bookings List", "TICKETING"},

        {"SALES_REGISTER_VIEW", "View Sales Register Report", "TICKETING"},
        {"PROFIT_REPORT_VIEW", "View Profit Report", "TICKETING"},
        {"REFUND_REPORT_VIEW", "View Refund Report", "TICKETING"},
        {"COMMISSION_REPORT_VIEW", "View Commission Report", "TICKETING"},
        {"ADM_REPORT_VIEW", "View ADM/ACM Report", "TICKETING"},

        {"PRINT_SETTINGS_MANAGE", "Manage Print Settings", "SYSTEM"},

        {"INCOME_EXPENSE_VIEW", "View Income/Expense Vouchers", "ACCOUNTS"},
        {"INCOME_EXPENSE_CREATE", "Create Income/Expense Voucher", "ACCOUNTS"},
        {"INCOME_EXPENSE_CANCEL", "Cancel Income/Expense Voucher", "ACCOUNTS"},
        {"JOURNAL_VOUCHER_VIEW", "View Journal Vouchers", "ACCOUNTS"},
        {"JOURNAL_VOUCHER_CREATE", "Create Journal Voucher", "ACCOUNTS"},
        {"JOURNAL_VOUCHER_CANCEL", "Cancel Journal Voucher", "ACCOUNTS"},
        {"VOUCHER_LIST_VIEW", "View Voucher List", "ACCOUNTS"},

        // Seeded first by the master seeder, whose rows stand.
        {"HOTEL_VIEW", "View Hotels Master", "TICKETING"},
        {"VEHICLETYPE_VIEW", "View Vehicle Types", "TICKETING"},
        {"SERVICETYPE_VIEW", "View Service Types", "TICKETING"},
    };
    // Add, edit and delete of the reference and chart-of-accounts masters.
    for (const auto& [entity, words, module] : std::initializer_list<std::tuple<QString, QString, QString>>{
             {"COUNTRY", "Country", "TICKETING"},
             {"CITY", "City", "TICKETING"},
             {"AIRLINE", "Airline", "TICKETING"},
             {"AIRPORT", "Airport", "TICKETING"},
             {"FLIGHTSCHEDULE", "Flight Schedule", "TICKETING"},
             {"PAYMENTMETHOD", "Payment Method", "ACCOUNTS"},
             {"ACCOUNTGROUP", "Account Group", "ACCOUNTS"},
             {"ACCOUNTHEAD", "Account Head", "ACCOUNTS"},
         }) {
        // Eight masters with three verbs make 24 keys. FLIGHTSCHEDULE with "Add" gives the key
        // FLIGHTSCHEDULE_ADD and the description "Add Flight Schedule", which is why each master
        // has both a key part without spaces and separate words for display.
        for (const QString verb : {"Add", "Edit", "Delete"})
            keys.append({entity + '_' + verb.toUpper(), verb + ' ' + words, module});
    }
    // One key may guard several entries: PL_STATEMENT_VIEW stands on both PL_STATEMENT and
    // TICKETING_PL in LateMenus. PERIOD_LOCK_OVERRIDE is named by no entry there; it is only put
    // in the catalogue and granted.
    keys += QList<ActionKeyDef>{
        {"PL_STATEMENT_VIEW", "View P&L Statement", "ACCOUNTS"},
        {"CHEQUE_REGISTER_VIEW", "View Cheque Register", "ACCOUNTS"},
        {"SETTLEMENT_VIEW", "View Settlements", "TICKETING"},
        {"BALANCE_SHEET_VIEW", "View Balance Sheet", "ACCOUNTS"},
        {"PROFIT_SHARING_VIEW", "Manage Profit Sharing", "ACCOUNTS"},
        {"BANK_BOOK_VIEW", "View Bank Book", "ACCOUNTS"},
        {"OPENING_BALANCE_ENTRY", "Enter Opening Balances", "ACCOUNTS"},
        {"CASH_FLOW_VIEW", "View Cash Flow Statement", "ACCOUNTS"},
        {"BANK_RECON_VIEW", "Bank Reconciliation", "ACCOUNTS"},
        {"PERIOD_CLOSE_VIEW", "Period Close", "ACCOUNTS"},
        {"FIXED_ASSET_VIEW", "Fixed Asset Register", "ACCOUNTS"},
        {"RECURRING_JOURNAL_VIEW", "Recurring Journals", "ACCOUNTS"},
        {"PERIOD_LOCK_OVERRIDE", "Override Period Lock", "ACCOUNTS"},
        {"BUDGET_VIEW", "Budget vs Actual", "ACCOUNTS"},
        {"AUDIT_TRAIL_VIEW", "View Audit Trail", "ACCOUNTS"},
        {"FX_RATE_VIEW", "Manage FX Rates", "ACCOUNTS"},
        {"COMPARATIVE_PL_VIEW", "View Comparative P&L", "ACCOUNTS"},
    };
    // The list is built anew on each call, so the caller keeps one copy for both of its uses.
    return keys;
}

// A row is parent key, menu key, caption, form name, action key, module key and position; the
// scope is left to the default of MenuEntry. The rows are only ever inserted, so a caption or form
// changed here does not reach a database that already has the menu key.
QList<MenuEntry> LateMenus()
{
    // CUSTOMER_AGING_VIEW, SUPPLIER_AGING_VIEW and TICKET_SETTLEMENT are used as action keys here
    // but are not in LateKeys, so their place in the catalogue depends on another seeder. The
    // aging reports carry the prefix ACC_ in their menu keys, because the plain CUSTOMER_AGING and
    // SUPPLIER_AGING are among the keys mdlSeedMenus deletes on each run of its tree.
    return {
        {"ROOT_TICKETING", "MENU_TICKETING_DASHBOARD2", "Ticketing Dashboard", "FRMTICKETINGDASHBOARD", "TICKETING_DASHBOARD_VIEW", "TICKETING", 1},
        {"ROOT_TICKETING", "MENU_HOTEL_BOOKINGS", "Hotel Bookings", "FRMHOTELBOOKINGLIST", "HOTEL_BOOKING_LIST_VIEW", "TICKETING", 9},
        {"ROOT_TICKETING", "MENU_CAR_BOOKINGS", "Car Rentals", "FRMCARBOOKINGLIST", "CAR_BOOKING_LIST_VIEW", "TICKETING", 10},
        {"ROOT_TICKETING", "MENU_SERVICE_BOOKINGS", "Other Services", "FRMSERVICEBOOKINGLIST", "SERVICE_BOOKING_LIST_VIEW", "TICKETING", 11},
        {"ROOT_TICKETING", "TKT_SALES_REGISTER", "Ticket Sales Register", "FRMSALESREGISTER", "SALES_REGISTER_VIEW", "TICKETING", 30},
        {"ROOT_TICKETING", "TKT_PROFIT_REPORT", "Profit Report", "FRMPROFITREPORT", "PROFIT_REPORT_VIEW", "TICKETING", 31},
        {"ROOT_TICKETING", "TKT_REFUND_REPORT", "Refund Report", "FRMREFUNDREPORT", "REFUND_REPORT_VIEW", "TICKETING", 32},
        {"ROOT_TICKETING", "TKT_COMMISSION_REPORT", "Commission Report", "FRMCOMMISSIONREPORT", "COMMISSION_REPORT_VIEW", "TICKETING", 33},
        {"ROOT_TICKETING", "TKT_ADM_REPORT", "ADM/ACM Report", "FRMADMREPORT", "ADM_REPORT_VIEW", "TICKETING", 34},
        {"ROOT_SYSTEM", "PRINT_SETTINGS", "Print Settings", "FRMPRINTSETTINGS", "PRINT_SETTINGS_MANAGE", "SYSTEM", 31},
        {"ROOT_ACCOUNTS", "INCOME_ENTRY", "Income / Expense Entry", "FRMINCOMEEXPENSE", "INCOME_EXPENSE_CREATE", "ACCOUNTS", 10},
        {"ROOT_ACCOUNTS", "JOURNAL_VOUCHER", "Journal Voucher", "FRMJOURNALVOUCHER", "JOURNAL_VOUCHER_CREATE", "ACCOUNTS", 11},
        {"ROOT_ACCOUNTS", "VOUCHER_LIST", "Voucher List", "FRMVOUCHERLIST", "INCOME_EXPENSE_VIEW", "ACCOUNTS", 12},
        {"ROOT_TICKETING", "HOTEL_MASTER", "Hotels", "frmHotel", "HOTEL_VIEW", "TICKETING", 56},
        {"ROOT_TICKETING", "VEHICLE_TYPE_MASTER", "Vehicle Types", "frmVehicleType", "VEHICLETYPE_VIEW", "TICKETING", 57},
        {"ROOT_TICKETING", "SERVICE_TYPE_MASTER", "Service Types", "frmServiceType", "SERVICETYPE_VIEW", "TICKETING", 58},
        {"ROOT_ACCOUNTS", "PL_STATEMENT", "Profit & Loss Statement", "FRMPROFITLOSSSTATEMENT", "PL_STATEMENT_VIEW", "ACCOUNTS", 22},
        {"ROOT_ACCOUNTS", "CHEQUE_REGISTER", "Cheque Register", "FRMCHEQUEREGISTER", "CHEQUE_REGISTER_VIEW", "ACCOUNTS", 25},
        {"ROOT_TICKETING", "TICKET_SETTLEMENT", "Settlement", "FRMSETTLEMENTSTANDALONE", "TICKET_SETTLEMENT", "TICKETING", 16},
        {"ROOT_TICKETING", "TICKETING_PL", "Ticketing P&L", "FRMTICKETINGPL", "PL_STATEMENT_VIEW", "TICKETING", 30},
        {"ROOT_ACCOUNTS", "BALANCE_SHEET", "Balance Sheet", "FRMBALANCESHEET", "BALANCE_SHEET_VIEW", "ACCOUNTS", 26},
        {"ROOT_ACCOUNTS", "PROFIT_SHARING", "Profit Sharing", "FRMPROFITSHARING", "PROFIT_SHARING_VIEW", "ACCOUNTS", 27},
        {"ROOT_ACCOUNTS", "ACC_CUSTOMER_AGING", "Customer Aging Report", "frmCustomerAgingReport", "CUSTOMER_AGING_VIEW", "ACCOUNTS", 28},
        {"ROOT_ACCOUNTS", "ACC_SUPPLIER_AGING", "Supplier Aging Report", "frmSupplierAgingReport", "SUPPLIER_AGING_VIEW", "ACCOUNTS", 29},
        {"ROOT_ACCOUNTS", "BANK_BOOK", "Bank Book", "FRMBANKBOOK", "BANK_BOOK_VIEW", "ACCOUNTS", 23},
        {"ROOT_ACCOUNTS", "OPENING_BALANCE", "Opening Balances", "FRMOPENINGBALANCE", "OPENING_BALANCE_ENTRY", "ACCOUNTS", 24},
        {"ROOT_ACCOUNTS", "CASH_FLOW", "Cash Flow Statement", "FRMCASHFLOW", "CASH_FLOW_VIEW", "ACCOUNTS", 30},
        {"ROOT_ACCOUNTS", "BANK_RECON", "Bank Reconciliation", "FRMBANKRECONCILIATION", "BANK_RECON_VIEW", "ACCOUNTS", 31},
        {"ROOT_ACCOUNTS", "PERIOD_CLOSE", "Period Close", "FRMPERIODCLOSE", "PERIOD_CLOSE_VIEW", "ACCOUNTS", 40},
        {"ROOT_ACCOUNTS", "FIXED_ASSET", "Fixed Assets", "FRMFIXEDASSET", "FIXED_ASSET_VIEW", "ACCOUNTS", 32},
        {"ROOT_ACCOUNTS", "RECURRING_JOURNAL", "Recurring Journals", "FRMRECURRINGJOURNAL", "RECURRING_JOURNAL_VIEW", "ACCOUNTS", 33},
        {"ROOT_ACCOUNTS", "COMPARATIVE_PL", "Comparative P&L", "FRMCOMPARATIVEPL", "COMPARATIVE_PL_VIEW", "ACCOUNTS", 34},
        {"ROOT_ACCOUNTS", "BUDGET_ACTUAL", "Budget vs Actual", "FRMBUDGETACTUAL", "BUDGET_VIEW", "ACCOUNTS", 35},
        {"ROOT_ACCOUNTS", "FX_RATES", "FX Rates", "FRMFXRATE", "FX_RATE_VIEW", "ACCOUNTS", 36},
        {"ROOT_ADMIN", "AUDIT_TRAIL", "Audit Trail", "FRMAUDITTRAIL", "AUDIT_TRAIL_VIEW", "ADMIN", 50},
    };
}

} // namespace

// Most steps are independent, so a failure is remembered in `ok` and the pass goes on. Only the
// two inserts that later steps build on, the action keys and the notification actions, return at
// once. What earlier steps wrote is not taken back here, as the pass opens no transaction around
// the whole.
bool RepairMenusAndSeedActions(int tenantID)
{
    // The party account groups are set up before anything else, for this tenant only.
    bool ok = mdlSeedChartOfAccounts::EnsurePartyAccountGroups(tenantID);
    // The call stands left of `&& ok` on purpose: written the other way round, an earlier failure
    // would skip the step altogether.
    ok = SetChildPositions() && ok;
    ok = mdlSeedNotifications::SeedNotificationSettingsRows(tenantID) && ok;
    // These two position steps run before the new entries are added further down, so on a first
    // run the new rows keep the positions given in LateMenus.
    ok = SetTopLevelPositions() && ok;

    const QList<ActionKeyDef> keys = LateKeys();
    // The keys must be in the catalogue before they are granted and before menu rows name them, so
    // a failure here ends the pass.
    if (!mdlSeedActionKeys::AddActionKeys(keys))
        return false;
    QStringList grants;
    // Grants go by key alone; description and module matter only to the catalogue.
    for (const ActionKeyDef& k : keys)
        grants << k.key;
    // A failed grant does not stop the menus: the rows can still be added and the caller learns of
    // the failure from the result.
    ok = mdlSeedActionKeys::GrantKeysToAdminRoles(tenantID, grants) && ok;

    // The templates seeded next belong to these actions, so without them the rest of the pass is
    // given up, the late menus and print templates included.
    if (!mdlSeedNotifications::SeedTicketNotificationActions())
        return false;
    ok = mdlSeedNotifications::SeedTicketNotificationTemplates(tenantID) && ok;
    // The list goes in as one transaction, so a failing row means that it is not committed at all.
    // Entries already present are passed over.
    ok = mdlSeedMenus::AddMenus(LateMenus()) && ok;
    // Run after the other menus. It adds its own key, which is not in LateKeys, and so does not
    // rely on the grants made above.
    ok = SeedPartyDashboardEntry(tenantID) && ok;
    ok = mdlSeedPrintTemplates::SeedPrintTemplates(tenantID) && ok;
    // True only if each step succeeded. The caller cannot tell from it which one failed.
    return ok;
}

// Works alone as well as inside the repair pass, so it does all three steps itself: key, grant and
// menu row. Its row hangs under ROOT_VILLAGECARE, which mdlSeedMenus creates; that tree has to be
// seeded first for the entry to find its parent.
bool SeedPartyDashboardEntry(int tenantID)
{
    // Neither the grant nor the row makes sense without the key, so a failure stops here.
    if (!mdlSeedActionKeys::AddActionKeys({{kPartyDashboardViewKey, QStringLiteral("Party Dashboard View"),
                                            QStringLiteral("VILLAGECARE")}}))
        return false;
    // Both results are kept in variables so that a failed grant still lets the menu row be added;
    // chaining the calls with && would skip it.
    const bool granted = mdlSeedActionKeys::GrantKeysToAdminRoles(tenantID, {kPartyDashboardViewKey});
    // The menu key has to differ from VC_PARTYDASHBOARD, the donor and beneficiary view of the
    // same branch. AddMenu looks only at the menu key and would otherwise take this entry as
    // present.
    const bool menu = mdlSeedMenus::AddMenus({{QStringLiteral("ROOT_VILLAGECARE"),
                                               QStringLiteral("VC_PARTYDASHBOARD_GENERAL"),
                                               QStringLiteral("Party Dashboard"),
                                               QStringLiteral("FRMVCPARTYDASHBOARDGENERAL"), kPartyDashboardViewKey,
                                               QStringLiteral("VILLAGECARE"), 24}});
    return granted && menu;
}

// Here the order inside the && is wanted: the grant is tried only when the seeding that puts the
// key in the catalogue has succeeded.
bool SeedReportsViewKey()
{
    // The inventory seeder is called for its whole set of action keys, not for the report key
    // alone.
    return mdlSeedInventory::SeedV523ActionKeys() && mdlSeedActionKeys::GrantKeysToAdminRoles(0, {kReportsViewKey});
}

// AddMenu never changes an existing row, so correcting an action key takes two edits: the seed
// list for new databases and a row here for those that already have the entry. CURRENCY shows
// both: BranchEntries in mdlSeedMenus seeds it with SETTINGS_VIEW, and this list moves older rows
// from CURRENCY_VIEW to the same key.
bool RepairMenuActionKeys()
{
    // Menu rows seeded with a key their screen does not test: the key, the row, the old key.
    const char* const repairs[][3] = {
        {"PRINTTEMPLATE_VIEW", "PRINT_TEMPLATES", "PRINTTEMPLATES_VIEW"},
        {"POS_DASHBOARD", "POS_SALES_DASH", "POS_VIEW"},
        {"SETTINGS_VIEW", "CURRENCY", "CURRENCY_VIEW"},
        {"CREDIT_NOTE_VIEW", "SALES_CREDITNOTE", "CREDITNOTE_VIEW"},
        {"SALESINVOICE_VIEW", "SAL_PARTYSTMT", "PARTY_VIEW"},
        {"SUPPLIERINVOICE_VIEW", "PURCH_SUPP_STMT", "PARTY_VIEW"},
        {"LEDGERSTATEMENT_VIEW", "SAL_LEDGER", "PARTY_VIEW"},
        {"LEDGERSTATEMENT_VIEW", "PURCH_SUPP_LDG", "PARTY_VIEW"},
        {"PAYMENTMETHOD_VIEW", "PURCH_PAY_METHOD", "PAYMENT_VIEW"},
        // Keys the catalogue never held, so the row was hidden from everyone.
        {"CUSTOMFIELD_MANAGE", "CUSTOM_FIELDS", "CUSTOMFIELDS_VIEW"},
        {"SETTINGS_VIEW", "ALERT_RULES", "ALERTRULES_VIEW"},
        {"GL_HEALTH_CHECK_RUN", "GL_HEALTH_CHECK", "ADMIN"},
        {"VCCONFIG_VIEW", "VC_COLL_CONFIG", "VCCOLLECTIONCONFIG_VIEW"},
        {"VCDONCAMP_VIEW", "VC_DONATION_CAMP", "VCDONATIONCAMP_VIEW"},
        {"VCDISTRIB_RECORD", "VC_RELIEF_DIST", "VCRELIEFDIST_RECORD"},
        {"SETTINGS_EDIT", "SALES_POLICY_SETTINGS", "ADMIN"},
        {"SETTINGS_EDIT", "SALES_COMM_RULES", "ADMIN"},
        {"SCHEMA_REPAIR_RUN", "SCHEMA_REPAIR", "AUDIT_VIEW"},
        // Rows of another job than that of every role holding the old key.
        {"PRODUCT_EDIT", "INV_MGR_VARIANT", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_MGR_UOM", "PRODUCT_VIEW"},
        {"QUOTATION_APPROVE", "INV_MGR_CUSTPRICE", "PRODUCT_VIEW"},
        {"QUOTATION_APPROVE", "INV_MGR_FREEISSUE", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_MGR_SUBSTITUTE", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_MGR_POLICY", "PRODUCT_VIEW"},
        {"QUOTATION_APPROVE", "INV_PROD_LOYALTY", "PRODUCT_EDIT"},
        {"PRODUCT_EDIT", "INV_CATEGORY", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_SUBCATEGORY", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_UNIT", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_PRICE_CODE", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_GLOBAL_POLICY", "PRODUCT_VIEW"},
        {"QUOTATION_APPROVE", "INV_ITEMOFFER", "PRODUCT_EDIT"},
        {"STOCKLEVEL_REPORT", "INV_REORDER_ALERTS", "PRODUCT_VIEW"},
        {"STOCKLEVEL_REPORT", "INV_STOCK_AGING", "PRODUCT_VIEW"},
        {"PRODUCT_EDIT", "INV_BARCODE", "BARCODE_VIEW"},
        // The party master is for who keeps parties; a till or a society desk reads them only.
        {"PARTY_EDIT", "PARTY", "PARTY_VIEW"},
        {"PARTY_EDIT", "SAL_CUSTOMER", "PARTY_VIEW"},
        {"PARTY_EDIT", "PURCH_SUPPLIER", "PARTY_VIEW"},
        {"QUOTATION_APPROVE", "SAL_LOYALTY_ADMIN", "PARTY_EDIT"},
        {"SALESINVOICE_VIEW", "SAL_LOYALTY_BAL", "PARTY_VIEW"},
        {"SETTINGS_EDIT", "SAL_CHARGES", "SALESINVOICE_VIEW"},
        {"SETTINGS_EDIT", "SAL_INVDISC", "SALESINVOICE_VIEW"},
        // Rows whose whole job is a right the roles holding the old key lack: settling an invoice,
        // setting a customer's price category, entering a payment.
        {"TICKET_SETTLEMENT", "TICKET_SETTLEMENT", "SETTLEMENT_VIEW"},
        {"PAYMENT_ADD", "PAYMENT", "PAYMENT_VIEW"},
        {"QUOTATION_APPROVE", "ASSIGN_PRICEGRP", "PARTY_EDIT"},
        // Logging out needs no right.
        {"", "TOOLBAR_LOGOUT", "LOGOUT_ACTION"},
    };
    // No menu key occurs twice in the list, so the order of the rows does not matter and no repair
    // feeds another.
    bool ok = true;
    // The old key in the WHERE clause is what protects other values. PRINT_TEMPLATES with
    // PRINTTEMPLATES_VIEW becomes PRINTTEMPLATE_VIEW; on a second run, or where the row holds some
    // third key, the statement matches nothing and changes nothing. The order of the bound values
    // is new key, menu key, old key, as in the table.
    for (const auto& r : repairs)
        ok = gConn.Execute(QStringLiteral("UPDATE tbl_SystemMenu SET ActionKey = ? WHERE MenuKey = ? AND ActionKey = ?"),
                           {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])})
            && ok;
    // No transaction is opened here, so after a failure the other updates stand and calling again
    // only touches the rows that still hold the old key.
    return ok;
}

} // namespace mdlSeedMenuRepair
