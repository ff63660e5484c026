/*
 * Seeds the system menu table, tbl_SystemMenu, from lists written in code. There are two ways in:
 * AddMenus inserts entries whose key is not there yet and leaves existing rows alone, while
 * SetMenuValues overwrites chosen columns on each run. Captions, forms and action keys therefore
 * mostly survive a restart, but the listed positions and toolbar columns do not. Parents are found
 * by menu key at the moment of insertion, so a parent must be added before its children. For that
 * reason SeedMenuTree, which creates the main branches, has to run before SeedRootMenus and
 * SeedAdminPasswordEntry, which hang entries under them.
 */
#include "mdlSeedMenus.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"

namespace mdlSeedMenus {

namespace {

// Four scopes are written in this source: this one, SUPER, BOTH and PARTY.
const QString kTenant = QStringLiteral("TENANT");

// One child row of a branch whose entries share parent, module and scope.
struct Child {
    // The key identifies the entry everywhere: AddMenu tests it, SetMenuValues and the repairs
    // update by it. Renaming one makes a second row appear beside the old one unless the old key
    // is also deleted.
    const char* key;
    // Only the first insertion uses the caption; later edits of the row in the database are kept,
    // apart from ROOT_HR.
    const char* caption;
    // Stored exactly as written. Both spellings, as in frmReceipt and FRMVCFAMILY, occur in the
    // lists and nothing here changes the case.
    const char* formName;
    // Must match a key of the action catalogue by its text; nothing here checks that it exists.
    const char* actionKey;
    // Taken as MenuOrder, so the place in the list does not count: VC_AREA is listed before
    // VC_COLLECTION but has 10 against 4.
    int order;
};

// Saves repeating parent, module and scope on each row. With ROOT_SYSTEM, SYSTEM and TENANT, the
// child {"BRANCH", "Branch", "frmBranch", "BRANCH_VIEW", 1} becomes an entry with the parent
// ROOT_SYSTEM, the module SYSTEM, the position 1 and the scope TENANT.
QList<MenuEntry> Under(const QString& parent, const QString& module, const QString& scope,
                       std::initializer_list<Child> children)
{
    QList<MenuEntry> entries;
    // The initializer follows the field order of MenuEntry: the parent goes first, the module
    // between action key and position, the scope last.
    for (const Child& c : children)
        entries.append({parent, c.key, c.caption, c.formName, c.actionKey, module, c.order, scope});
    return entries;
}

// Runs at the start of each SeedMenuTree. The three deletes do not depend on each other's success,
// and running them again on a database without these rows does nothing.
bool DeleteObsoleteEntries()
{
    // A key listed here must not be given to a new entry, or the entry would be deleted on the
    // next run. That is why the current reports use other keys, such as TKT_SALES_REGISTER beside
    // the retired MENU_SALES_REGISTER.
    const QVariantList retired = {"ROOT_REPORTS", "ROOT_SUPER", "MENU_TICKETING_DASHBOARD", "MENU_SALES_REGISTER",
                                  "MENU_PROFIT_REPORT", "MENU_REFUND_REPORT", "MENU_COMMISSION_REPORT",
                                  "MENU_ADM_REPORT", "CUSTOMER_AGING", "SUPPLIER_AGING"};
    // The children go first, because the inner query finds them through their parents' rows. Were
    // the two roots deleted before, it would find no MenuID and the children would stay behind.
    // Only direct children are matched.
    bool ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemMenu WHERE ParentMenuID IN "
                                           "(SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey IN (?, ?))"),
                            {"ROOT_REPORTS", "ROOT_SUPER"});
    // One placeholder is made per key in the list, so the list can grow without touching the
    // statement.
    ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemMenu WHERE MenuKey IN (%1)").arg(db::ValueMarks(retired.size())),
                       retired)
      && ok;
    // Matches the form only on rows without a parent. MENU_TICKETING_DASHBOARD2, which the repair
    // pass puts under ROOT_TICKETING with the same form, is not touched.
    ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemMenu WHERE ParentMenuID IS NULL AND FormName = ?"),
                       {"FRMTICKETINGDASHBOARD"})
      && ok;
    return ok;
}

// An empty parent key marks a top-level entry. ROOT_VILLAGECARE is not in this list but in
// BranchEntries, directly before its children.
QList<MenuEntry> TopLevelEntries()
{
    // The positions are only starting values: SetTopLevelOrder runs next and moves ROOT_CRM, for
    // instance, from 8 to 5 and ROOT_SYSTEM from 10 to 7.
    return {
        {"", "ROOT_LOGOUT", "LogOut", "LOGOUT_SYSTEM", "", "SYSTEM", 0, kTenant},
        {"", "ROOT_DASHBOARD", "Dashboard", "", "", "DASHBOARD", 1, kTenant},
        {"", "ROOT_ACCOUNTS", "Accounts", "", "", "ACCOUNTS", 2, kTenant},
        {"", "ROOT_TICKETING", "Ticketing", "", "", "TICKETING", 3, kTenant},
        {"", "ROOT_CRM", "CRM", "", "", "CRM", 8, kTenant},
        {"", "ROOT_HR", "HRM", "", "", "HR", 9, kTenant},
        {"", "ROOT_SYSTEM", "System", "", "", "SYSTEM", 10, kTenant},
        {"", "ROOT_ADMIN", "Admin", "", "", "ADMIN", 11, kTenant},
        {"", "ROOT_HELP", "Help", "", "", "SYSTEM", 99, kTenant},
    };
}

// Written again on every run; ROOT_HR also gets its caption back.
bool SetTopLevelOrder()
{
    // On the first run ROOT_VILLAGECARE does not exist yet, so its line updates nothing; the entry
    // is then inserted with the same 4.
    const bool ok = SetMenuValues({"MenuOrder"}, {{"ROOT_LOGOUT", 0},
                                                  {"ROOT_DASHBOARD", 1},
                                                  {"ROOT_ACCOUNTS", 2},
                                                  {"ROOT_TICKETING", 3},
                                                  {"ROOT_VILLAGECARE", 4},
                                                  {"ROOT_CRM", 5},
                                                  {"ROOT_SYSTEM", 7},
                                                  {"ROOT_ADMIN", 8},
                                                  {"ROOT_HELP", 99}});
    // A separate call, since all rows of one call must fill the same columns. The update stands
    // before `&& ok` so that it runs even if the first one failed.
    return SetMenuValues({"MenuOrder", "MenuCaption"}, {{"ROOT_HR", 6, "HRM"}}) && ok;
}

// Joins the children of all main branches into one list, which SeedMenuTree adds in a single
// transaction. Each branch fixes its module and scope once through Under.
QList<MenuEntry> BranchEntries()
{
    // The order of the blocks matters where a parent is created in the same list: ROOT_VILLAGECARE
    // has to stand before its children, or AddMenu would not find it and would store them without
    // a parent. A changed action key here reaches only new databases; existing rows need a line in
    // RepairMenuActionKeys as well.
    return Under("ROOT_SYSTEM", "SYSTEM", kTenant, {
               {"BRANCH", "Branch", "frmBranch", "BRANCH_VIEW", 1},
               {"USER", "Users", "frmUser", "USER_VIEW", 2},
               {"ROLE", "Roles", "frmRole", "ROLE_VIEW", 3},
               {"ACTION_PERMISSION", "Permissions", "frmActionPermission", "ACTIONPERMISSION_VIEW", 4},
               {"SETTINGS", "Settings", "frmSettings", "SETTINGS_VIEW", 10},
               {"NUMBER_SERIES", "Number Series", "frmNumberSeries", "NUMBERSERIES_VIEW", 11},
               {"NOTIFICATION_SETTINGS", "Notification Settings", "frmNotificationSettings", "NOTIFICATIONSETTINGS_VIEW", 20},
               {"NOTIFICATION_TEMPLATE", "Notification Template", "frmNotificationTemplate", "NOTIFICATIONTEMPLATE_VIEW", 21},
               {"NOTIFICATION_GATEWAY", "Notification Gateway", "frmNotificationGateway", "NOTIFICATIONGATEWAY_VIEW", 22},
               {"NOTIFICATION_LOG", "Notification Log", "frmNotificationLog", "NOTIFICATIONLOG_VIEW", 23},
               {"PRINT_TEMPLATES", "Print Templates", "frmPrintTemplate", "PRINTTEMPLATE_VIEW", 30},
               {"CUSTOM_FIELDS", "Custom Fields", "frmCustomFieldDef", "CUSTOMFIELD_MANAGE", 40},
               {"TOOLBAR_CONFIG", "Toolbar Config", "frmToolbarConfig", "SETTINGS_VIEW", 41},
               {"MENU_CONFIG", "Menu Config", "frmMenuConfig", "SETTINGS_VIEW", 42},
               {"ALERT_RULES", "Alert Rules", "frmAlertRules", "SETTINGS_VIEW", 50},
               {"AUDIT_LOG", "Audit Log", "frmAuditLog", "AUDITLOG_VIEW", 51},
           })
         + Under("ROOT_ACCOUNTS", "ACCOUNTS", kTenant, {
               {"RECEIPT", "Receipt", "frmReceipt", "RECEIPT_VIEW", 5},
               {"RECEIPT_LIST", "Receipt List", "frmReceiptList", "RECEIPTLIST_VIEW", 6},
               {"PAYMENT", "Payment", "frmPayment", "PAYMENT_ADD", 7},
               {"PAYMENT_LIST", "Payment List", "frmPaymentList", "PAYMENTLIST_VIEW", 8},
               {"TRIAL_BALANCE", "Trial Balance", "frmTrialBalance", "TRIALBALANCE_VIEW", 20},
               {"GL_HEALTH_CHECK", "GL Health Check", "GL_HEALTH_CHECK", "GL_HEALTH_CHECK_RUN", 25},
               {"LEDGER_STATEMENT", "Ledger Statement", "frmLedgerStatement", "LEDGERSTATEMENT_VIEW", 21},
               {"PARTY", "Parties", "frmParty", "PARTY_EDIT", 30},
               {"ACCOUNT_GROUP", "Account Groups", "frmAccountGroup", "ACCOUNTGROUP_VIEW", 31},
               {"ACCOUNT_HEAD", "Account Heads", "frmAccountHead", "ACCOUNTHEAD_VIEW", 32},
               {"PAYMENT_METHOD", "Payment Methods", "frmPaymentMethod", "PAYMENTMETHOD_VIEW", 33},
               {"CURRENCY", "Currency", "frmCurrency", "SETTINGS_VIEW", 34},
               {"HELP_ACC", "Accounts Help", "HELP_ACCOUNTS", "HELP_VIEW", 99},
               {"OPENING_CHEQUE", "Opening Cheques", "FRMOPENINGCHEQUE", "OPENING_CHEQUE_ENTRY", 90},
               {"OPENING_PARTYBAL", "Opening Party Balances", "FRMOPENINGPARTYBAL", "OPENING_BALANCE_ENTRY", 91},
           })
         + Under("ROOT_TICKETING", "TICKETING", kTenant, {
               {"COUNTRY", "Countries", "frmCountry", "COUNTRY_VIEW", 50},
               {"AIRLINE", "Airlines", "frmAirline", "AIRLINE_VIEW", 51},
               {"CITY", "Cities", "frmCity", "CITY_VIEW", 52},
               {"AIRPORT", "Airports", "frmAirport", "AIRPORT_VIEW", 53},
               {"ROUTE", "Routes", "frmRoute", "ROUTE_VIEW", 54},
               {"FLIGHT_SCHEDULE", "Flight Schedules", "frmFlightSchedule", "FLIGHTSCHEDULE_VIEW", 55},
               {"HELP_TKT", "Ticketing Help", "HELP_TICKETING", "HELP_VIEW", 99},
           })
         // The Admin branch itself is shown to tenants; its entries only to the system administrator.
         + Under("ROOT_ADMIN", "ADMIN", QStringLiteral("SUPER"), {
               {"TENANT", "Tenants", "frmTenant", "TENANT_VIEW", 5},
               {"SYSTEM_AUDIT_LOG", "System Audit Log", "frmSystemAuditLog", "TENANT_VIEW", 6},
               {"SYSTEM_MODULES", "System Modules", "frmSystemModules", "SYSTEMMODULES_VIEW", 20},
               {"ACTION_KEY", "Action Keys", "frmActionKey", "ACTIONKEY_VIEW", 21},
               {"NOTIFICATION_ACTION", "Notification Actions", "frmNotificationAction", "NOTIFICATIONACTION_VIEW", 22},
               {"HELP_ADM", "Admin Help", "HELP_ADMIN", "HELP_VIEW", 99},
               {"SCHEMA_REPAIR", "Schema Repair Tool", "FRMSCHEMAREPAIR", "SCHEMA_REPAIR_RUN", 95},
           })
         + QList<MenuEntry>{{"", "ROOT_VILLAGECARE", "VillageCare", "", "", "VILLAGECARE", 4, kTenant}}
         + Under("ROOT_VILLAGECARE", "VILLAGECARE", kTenant, {
               {"VC_FAMILY", "Family Register", "FRMVCFAMILY", "VCFAMILY_VIEW", 1},
               {"VC_FAMILY_LIST", "Families", "FRMVCFAMILYLIST", "VCFAMILYLIST_VIEW", 2},
               {"VC_TRANSFER", "Member Transfer", "FRMVCMEMBERTRANSFER", "VCMEMBER_TRANSFER", 3},
               {"VC_AREA", "Areas", "FRMVCAREA", "VCAREA_VIEW", 10},
               {"VC_STREET", "Streets", "FRMVCSTREET", "VCSTREET_VIEW", 11},
               {"VC_COLLECTION", "Record Collection", "FRMVCCOLLECTION", "VCCOLLECTION_RECORD", 4},
               {"VC_CHARGE_GEN", "Generate Charges", "FRMVCCHARGEGENERATE", "VCCHARGE_GENERATE", 5},
               {"VC_PENDING", "Pending Collections", "FRMVCPENDINGLIST", "VCPENDING_VIEW", 6},
               {"VC_REPORT", "Collection Report", "FRMVCCOLLECTIONREPORT", "VCREPORT_VIEW", 7},
               {"VC_FAMILY_STATEMENT", "Family Statement", "FRMVCFAMILYSTATEMENT", "VCREPORT_VIEW", 8},
               {"VC_COLL_CONFIG", "Collection Config", "FRMVCCOLLECTIONCONFIG", "VCCONFIG_VIEW", 12},
               {"VC_DONATION_CAMP", "Donation Campaigns", "FRMVCDONATIONCAMPAIGN", "VCDONCAMP_VIEW", 13},
               {"VC_DONATION", "Record Donation", "FRMVCDONATION", "VCDONATION_RECORD", 14},
               {"VC_PLEDGE", "Pledges", "FRMVCPLEDGE", "VCPLEDGE_VIEW", 15},
               {"VC_PLEDGE_LIST", "Pledge Management", "FRMVCPLEDGELIST", "VCPLEDGE_VIEW", 16},
               {"VC_REPORTS", "VC Reports", "FRMVCREPORTS", "VCREPORTS_VIEW", 19},
               {"VC_CERTIFICATE", "Certificates", "FRMVCCERTIFICATE", "VCCERT_ISSUE", 20},
               {"VC_ZAKAT", "Zakat Calculator", "FRMVCZAKAT", "VCZAKAT_VIEW", 22},
               {"VC_LOAN", "Loans (Qarz-e-Hasana)", "FRMVCLOAN", "VCLOAN_VIEW", 23},
               {"VC_LOAN_LIST", "Loan List", "FRMVCLOANLIST", "VCLOAN_VIEW", 24},
               {"VC_ULUHIYA", "Uluhiya / Qurban", "FRMVCULUHIYA", "VCULUHIYA_VIEW", 25},
               {"VC_BROADCAST", "Mass SMS / Email Broadcast", "FRMVCBROADCAST", "VCBROADCAST_VIEW", 26},
               {"VC_FARAID", "Faraid Calculator", "FRMVCFARAID", "VCFARAID_VIEW", 27},
               {"VC_PORTAL_ADMIN", "Family Portal Logins", "FRMVCFAMILYPORTALADMIN", "VCPORTAL_ADMIN", 28},
               {"VC_ID_CARD", "ID Cards", "FRMVCIDCARD", "VCIDCARD_PRINT", 21},
               {"VC_RELIEF_CAMP", "Relief Campaigns", "FRMVCRELIEFCAMPAIGN", "VCRELIEFCAMP_VIEW", 17},
               {"VC_RELIEF_DIST", "Relief Distribution", "FRMVCRELIEFDISTRIBUTION", "VCDISTRIB_RECORD", 18},
               {"VC_CAMPAIGN_REPORT", "Campaign Report", "FRMVCCAMPAIGNREPORT", "VCCAMPAIGN_REPORT_VIEW", 30},
               // The society's own receipts and payments, where its manager takes them back.
               {"VC_RECEIPT_LIST", "Receipt List", "FRMRECEIPTLIST", "VCMONEYLIST_OPEN", 31},
               {"VC_PAYMENT_LIST", "Payment List", "FRMPAYMENTLIST", "VCMONEYLIST_OPEN", 32},
               {"VC_DASHBOARD", "VC Dashboard", "FRMVCDASHBOARD", "VCDASHBOARD_VIEW", 0},
               {"VC_ALERT_LIST", "Alerts", "FRMVCALERTLIST", "VCALERT_VIEW", 25},
               {"VC_ALERT_RULE", "Alert Rules", "FRMVCALERTRULE", "VCALERTRULE_VIEW", 26},
               {"VC_NOTIF_LOG", "Notification Log", "FRMVCNOTIFICATIONLOG", "VCNOTIFLOG_VIEW", 27},
               {"VC_NOTIFPREF", "My Notification Prefs", "FRMVCNOTIFICATIONPREFERENCE", "VCNOTIFPREF_VIEW", 28},
               {"VC_ASSET", "Member Assets", "FRMVCASSET", "VCASSET_VIEW", 20},
               {"VC_MEMBERFILTER", "Member Filter", "FRMVCMEMBERFILTER", "VCMEMBERFILTER_VIEW", 21},
               {"VC_PARTYDASHBOARD", "Donor/Beneficiary View", "FRMVCPARTYDASHBOARD", "VCPARTYDASHBOARD_VIEW", 22},
               {"VC_PARTYLIST", "Donor/Beneficiary List", "FRMVCPARTYLIST", "VCPARTYLIST_VIEW", 23},
               {"HELP_VC", "Village Care Help", "HELP_VILLAGECARE", "HELP_VIEW", 99},
               {"VC_LIFEEVENT", "Life Events (Birth/Death/Marriage)", "FRMVCLIFEEVENT", "VCLIFEEVENT_RECORD", 40},
               {"VC_WELFARE", "Welfare Status Tags", "FRMVCWELFARESTATUS", "VCWELFARE_MANAGE", 41},
               {"VC_ANALYTICS", "VC Analytics Dashboard", "FRMVCANALYTICS", "VCANALYTICS_VIEW", 50},
           })
         + Under("ROOT_HELP", "SYSTEM", kTenant, {
               {"HELP_WELCOME_TOUR", "Welcome Tour", "FRMWELCOMETOUR", "HELP_VIEW", 1},
               {"HELP_USER_GUIDE", "User Guide", "FRMHELP", "HELP_VIEW", 2},
               {"HELP_SHORTCUTS", "Keyboard Shortcuts", "FRMHELP", "HELP_VIEW", 3},
               {"HELP_ABOUT", "About VORN", "FRMHELP", "HELP_VIEW", 4},
           });
}

// Key, ShowInToolbar, ToolbarOrder, ToolbarIcon. The first eight make the default
// toolbar; the others keep a place and a picture for users who add them.
bool SetDefaultToolbar()
{
    // {"AIRLINE", 0, 9, 10} means not shown, place 9, picture 10. The three columns are written
    // again on each run, so changes made to them in this table for the listed keys do not last.
    // The rows must exist already, as an update of a missing key does nothing.
    return SetMenuValues({"ShowInToolbar", "ToolbarOrder", "ToolbarIcon"}, {
        {"PARTY", 1, 1, 2},
        {"RECEIPT", 1, 2, 3},
        {"RECEIPT_LIST", 1, 3, 5},
        {"PAYMENT", 1, 4, 4},
        {"PAYMENT_LIST", 1, 5, 6},
        {"LEDGER_STATEMENT", 1, 6, 7},
        {"TRIAL_BALANCE", 1, 7, 8},
        {"SETTINGS", 1, 8, 9},
        {"AIRLINE", 0, 9, 10},
        {"AIRPORT", 0, 10, 11},
        {"CITY", 0, 11, 12},
        {"ROUTE", 0, 12, 13},
        {"FLIGHT_SCHEDULE", 0, 13, 14},
        {"ACCOUNT_GROUP", 0, 14, 15},
        {"ACCOUNT_HEAD", 0, 15, 16},
        {"PAYMENT_METHOD", 0, 16, 17},
        {"CURRENCY", 0, 17, 18},
        {"BRANCH", 0, 18, 22},
        {"USER", 0, 19, 19},
        {"ROLE", 0, 20, 20},
        {"ACTION_PERMISSION", 0, 21, 21},
        {"NOTIFICATION_SETTINGS", 0, 22, 23},
        {"NUMBER_SERIES", 0, 23, 24},
        {"AUDIT_LOG", 0, 24, 25},
        {"ALERT_RULES", 0, 25, 26},
        {"PRINT_TEMPLATES", 0, 26, 27},
        {"CUSTOM_FIELDS", 0, 27, 28},
    });
}

} // namespace

// Inserts one entry unless its menu key is taken. True covers three outcomes: inserted, already
// there, or left out because its module is missing. False means that a query or the insert failed.
bool AddMenu(const MenuEntry& e)
{
    // Only the key is compared, so an existing row stays as it is even if caption, parent or form
    // differ from the entry.
    auto existing = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_SystemMenu WHERE MenuKey = ? LIMIT 1"), {e.menuKey});
    // A missing result means the query itself failed, which is not the same as a result without
    // rows.
    if (!existing)
        return false;
    if (!existing->Eof())
        return true;
    // Stays null, and so is stored as no parent, both for an entry with an empty parent key and
    // for one whose parent is not found. Hence the rule that parents come first.
    QVariant parentID;
    if (!e.parentKey.isEmpty()) {
        // Sorting by MenuID makes the choice repeatable should the key occur more than once: the
        // oldest number is taken.
        auto parent = gConn.Query(QStringLiteral("SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey = ? ORDER BY MenuID LIMIT 1"),
                                  {e.parentKey});
        if (!parent)
            return false;
        if (!parent->Eof())
            parentID = parent->Value(QStringLiteral("MenuID"));
    }
    // The entry names its module by key, while the table stores the number, so it is looked up
    // here.
    auto module = gConn.Query(QStringLiteral("SELECT COALESCE(ModuleID, 0) AS ModuleID FROM tbl_SystemModule "
                                             "WHERE ModuleKey = ? ORDER BY ModuleID LIMIT 1"),
                              {e.moduleKey});
    if (!module)
        return false;
    // Reported as success so that one missing module does not make AddMenus give up the whole
    // list. The entry is tried again on the next run and goes in once the module exists.
    if (module->Eof())
        return true; // the menu loader could never show an entry without its module
    // The eight values are bound in the order of the column list; adding a column means changing
    // both and the number of marks.
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemMenu (ParentMenuID, MenuKey, MenuCaption, FormName, "
                                        "ActionKey, ModuleID, MenuOrder, MenuScope) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {parentID, e.menuKey, e.caption, e.formName, e.actionKey,
                          module->Value(QStringLiteral("ModuleID")), e.menuOrder, e.scope});
}

// Adds the entries in list order within one transaction. An empty list commits nothing and still
// counts as success if the commit works.
bool AddMenus(const QList<MenuEntry>& entries)
{
    db::Transaction tx(gConn);
    // Without an open transaction nothing is tried, so the list is never written row by row.
    if (!tx.Active())
        return false;
    // A child can follow its parent in the same list, because the lookup in AddMenu runs on the
    // same connection and sees the row just inserted. The first failure returns without reaching
    // the commit.
    for (const MenuEntry& e : entries)
        if (!AddMenu(e))
            return false;
    return tx.Commit();
}

// Each row holds the menu key first and then one value per column, in the order of `columns`. The
// same statement serves all rows, in one transaction.
bool SetMenuValues(const QStringList& columns, const QList<QVariantList>& rows)
{
    QStringList assignments;
    for (const QString& c : columns) {
        // Column names cannot be bound as values and go into the SQL text itself, so each one has
        // to pass as a plain identifier; one that does not ends the call before anything is
        // written.
        if (!db::IsSafeIdentifier(c))
            return false;
        assignments << c + QStringLiteral(" = ?");
    }
    // For the toolbar columns this gives SET ShowInToolbar = ?, ToolbarOrder = ?, ToolbarIcon = ?
    // with the menu key as the fourth value.
    const QString sql = QStringLiteral("UPDATE tbl_SystemMenu SET %1 WHERE MenuKey = ?").arg(assignments.join(", "));
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    for (const QVariantList& row : rows) {
        // The key is first in the row but last in the statement, so the row is turned: {"PARTY",
        // 1, 1, 2} is bound as 1, 1, 2, "PARTY". The size is tested first, here 4 for 3 columns,
        // so a row of the wrong length is never executed and the call fails without a commit.
        if (row.size() != columns.size() + 1 || !gConn.Execute(sql, row.mid(1) + row.mid(0, 1)))
            return false;
    }
    return tx.Commit();
}

// Seeds the main tree. Each step is tried even after an earlier one failed, and the result is true
// only if all of them succeeded.
bool SeedMenuTree()
{
    // Clears retired rows before anything is added.
    bool ok = DeleteObsoleteEntries();
    // The branches must exist before BranchEntries looks them up as parents.
    ok = AddMenus(TopLevelEntries()) && ok;
    ok = SetTopLevelOrder() && ok;
    ok = AddMenus(BranchEntries()) && ok;
    // Comes last because it only updates rows, most of which the step before has just created on a
    // new database.
    ok = SetDefaultToolbar() && ok;
    return ok;
}

// Adds the entries beside the main tree: dashboards, data export, logout and the party portal. It
// relies on ROOT_DASHBOARD, ROOT_ACCOUNTS and ROOT_SYSTEM being there already.
bool SeedRootMenus()
{
    // Added as a list of its own, so that the toolbar update below finds the logout row even on
    // the first run.
    bool ok = AddMenus({
        {"ROOT_DASHBOARD", "DASHBOARD", "Dashboard", "frmDashboard", "DASHBOARD_VIEW", "DASHBOARD", 1, "BOTH"},
        {"ROOT_ACCOUNTS", "ACCOUNTS_DASH", "Accounts Dashboard", "frmAccountsDashboard", "ACCOUNTS_DASHBOARD_VIEW", "ACCOUNTS", 1, kTenant},
        {"ROOT_SYSTEM", "MY_DATA_EXPORT", "Export My Data", "frmTenantDataExport", "TENANT_DATA_EXPORT", "SYSTEM", 92, kTenant},
        {"ROOT_SYSTEM", "TOOLBAR_LOGOUT", "Logout", "", "", "SYSTEM", 99, "BOTH"},
    });
    // The logout button always stands last on the default toolbar.
    ok = SetMenuValues({"ShowInToolbar", "ToolbarOrder", "ToolbarIcon"}, {{"TOOLBAR_LOGOUT", 1, 99, 29}}) && ok;
    // The portal root stands first in the list, so that its children find it within the same
    // transaction.
    QList<MenuEntry> party{{"", "ROOT_PARTY", "Party Portal", "", "", "ACCOUNTS", 95, "PARTY"}};
    party += Under("ROOT_PARTY", "ACCOUNTS", "PARTY", {
        {"PARTY_DASHBOARD", "Dashboard", "frmPartyDashboard", "PARTY_DASHBOARD_VIEW", 1},
        {"PARTY_STATEMENT", "My Statement", "frmPartyStatement", "PARTY_STATEMENT_VIEW", 2},
        {"PARTY_TRANSACTIONS", "Transactions", "frmPartyTransactions", "PARTY_TRANSACTIONS_VIEW", 3},
        {"PARTY_TICKET_DASHBOARD", "Ticket Dashboard", "frmPartyTicketDashboard", "PARTY_DASHBOARD_VIEW", 3},
        {"PARTY_PAYMENT", "Make Payment", "frmPartyPayment", "PARTY_PAYMENT_MAKE", 4},
        {"PARTY_REQUEST_NEW", "New Request", "frmPartyRequest", "PARTY_REQUEST_CREATE", 5},
        {"PARTY_REQUEST_LIST", "My Requests", "frmPartyRequestList", "PARTY_REQUEST_VIEW", 6},
        {"PARTY_PROFILE", "My Profile", "frmPartyProfile", "PARTY_PROFILE_EDIT", 7},
    });
    // The staff screens for managing portal users go under ROOT_ACCOUNTS with the tenant scope,
    // yet share the list with the portal: if one row fails, neither group is committed.
    party += Under("ROOT_ACCOUNTS", "ACCOUNTS", kTenant, {
        {"PARTY_USER_MGT", "Party Users", "frmPartyUser", "PARTYUSER_MANAGE", 50},
        {"PARTY_ROLE_MGT", "Party Roles", "frmPartyRole", "PARTYROLE_MANAGE", 51},
        {"PARTY_PERM_MGT", "Party Permissions", "frmPartyPermission", "PARTYPERMISSION_MANAGE", 52},
        {"INCOMING_REQUEST", "Incoming Requests", "frmIncomingRequests", "INCOMING_REQUEST_VIEW", 53},
        {"COMMISSION_MGT", "Commission", "frmCommission", "COMMISSION_VIEW", 15},
    });
    return AddMenus(party) && ok;
}

// One form serves both rows, once under ROOT_ADMIN and once under ROOT_SYSTEM, told apart by
// scope. The menu keys must differ, because AddMenu would skip the second row if it reused the
// first one's key.
bool SeedAdminPasswordEntry()
{
    // The dialog itself refuses any scope but SUPER and TENANT; every staff user may change its own.
    return AddMenus({{"ROOT_ADMIN", "ADMIN_PASSWORD", "Change Password", "frmAdminPassword", "", "ADMIN", 90,
                      QStringLiteral("SUPER")},
                     {"ROOT_SYSTEM", "MY_PASSWORD", "Change My Password", "frmAdminPassword", "", "SYSTEM", 91,
                      QStringLiteral("TENANT")}});
}

} // namespace mdlSeedMenus
