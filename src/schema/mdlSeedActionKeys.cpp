/*
 * Fills the permission key catalogue and hands keys to the administrator role of one tenant or of
 * every tenant. Rows go in through SeedTable::InsertMissing, whose negative result means failure,
 * so a repeated run adds nothing and existing rows keep their state. Cataloguing a key and
 * granting it are separate steps: SeedActionKeys grants nothing, and GrantKeysToAdminRoles writes
 * permission rows without looking the key up in the catalogue. AdminRoles finds the roles for the
 * grants by their names. IsInstallationKey tells which keys stand outside the tenants' reach.
 */
#include "mdlSeedActionKeys.h"
#include "SeedTable.h"
#include "core/db/mdlDB.h"

namespace mdlSeedActionKeys {

namespace {

// Built on the first call and kept for the life of the program, so the reference handed out stays
// valid. Building it here and not at load time also means that the shared key constants it copies
// from the header exist by then.
const QList<ActionKeyDef>& Catalogue()
{
    // Each entry holds the key, the display name and the module. Only the key decides whether a
    // row exists already: a new name or module given here reaches new installations but not a
    // database that holds the key. Changing a key's text adds a second catalogue row, while the
    // old row and the permissions stored under the old text stay behind. The ADMIN module alone
    // does not make a key an installation key: GL_HEALTH_CHECK_RUN and SCHEMA_REPAIR_RUN are both
    // filed there, but only the second is listed in InstallationKeys.
    static const QList<ActionKeyDef> keys = {
        {"BRANCH_VIEW", "Branch View", "SYSTEM"},
        {"BRANCH_ADD", "Branch Add", "SYSTEM"},
        {"BRANCH_EDIT", "Branch Edit", "SYSTEM"},
        {"BRANCH_DELETE", "Branch Delete", "SYSTEM"},
        {"USER_VIEW", "User View", "SYSTEM"},
        {"USER_ADD", "User Add", "SYSTEM"},
        {"USER_EDIT", "User Edit", "SYSTEM"},
        {"USER_DELETE", "User Delete", "SYSTEM"},
        {"ROLE_VIEW", "Role View", "SYSTEM"},
        {"ROLE_ADD", "Role Add", "SYSTEM"},
        {"ROLE_EDIT", "Role Edit", "SYSTEM"},
        {"ROLE_DELETE", "Role Delete", "SYSTEM"},
        {"ACTIONPERMISSION_VIEW", "Action Permission View", "SYSTEM"},
        {"ACTIONPERMISSION_EDIT", "Action Permission Edit", "SYSTEM"},
        {"SETTINGS_VIEW", "Settings View", "SYSTEM"},
        {"SETTINGS_EDIT", "Settings Edit", "SYSTEM"},
        {"TENANT_DATA_EXPORT", "Export Tenant Data", "SYSTEM"},
        {"NOTIFICATIONSETTINGS_VIEW", "Notification Settings View", "SYSTEM"},
        {"NOTIFICATIONTEMPLATE_VIEW", "Notification Template View", "SYSTEM"},
        {"PRINTTEMPLATE_VIEW", "Print Template View", "SYSTEM"},
        {"PRINTTEMPLATE_MANAGE", "Print Template Manage", "SYSTEM"},
        {"CUSTOMFIELD_VIEW", "Custom Field View", "SYSTEM"},
        {"CUSTOMFIELD_MANAGE", "Custom Field Manage", "SYSTEM"},
        {"NOTIFICATIONGATEWAY_VIEW", "Notification Gateway View", "SYSTEM"},
        {"NOTIFICATIONLOG_VIEW", "Notification Log View", "SYSTEM"},
        {"NUMBERSERIES_VIEW", "Number Series View", "SYSTEM"},
        {"AUDITLOG_VIEW", "Audit Log View", "SYSTEM"},
        {"NOTIFICATIONACTION_VIEW", "Notification Action View", "SYSTEM"},
        {"LOGOUT_ACTION", "Logout", "SYSTEM"},
        {"TOOLBAR_TOGGLE", "Toggle Toolbar", "SYSTEM"},
        {"HELP_VIEW", "View Help", "SYSTEM"},

        {"DASHBOARD_VIEW", "Dashboard View", "DASHBOARD"},

        {"TENANT_MANAGE", "Manage Tenants", "ADMIN"},
        {"SYSTEMMODULE_VIEW", "System Module View", "ADMIN"},
        {"TENANT_VIEW", "Tenant View", "ADMIN"},
        {"SYSTEMMODULES_VIEW", "System Modules View", "ADMIN"},
        {"ACTIONKEY_VIEW", "Action Key View", "ADMIN"},
        {kLedgerCheckKey, "GL Health Check", "ADMIN"},
        {kSchemaRepairKey, "Schema Repair Tool", "ADMIN"},
        {"PARTYUSER_VIEW", "Party User View", "ADMIN"},
        {"PARTYUSER_MANAGE", "Party User Manage", "ADMIN"},
        {"PARTYROLE_VIEW", "Party Role View", "ADMIN"},
        {"PARTYROLE_MANAGE", "Party Role Manage", "ADMIN"},
        {"PARTYPERMISSION_MANAGE", "Party Permission Manage", "ADMIN"},
        {"INCOMING_REQUEST_VIEW", "Incoming Request View", "ADMIN"},
        {"INCOMING_REQUEST_APPROVE", "Incoming Request Approve", "ADMIN"},
        {"INCOMING_REQUEST_REJECT", "Incoming Request Reject", "ADMIN"},

        {"PARTY_VIEW", "Party View", "ACCOUNTS"},
        {"PARTY_ADD", "Party Add", "ACCOUNTS"},
        {"PARTY_EDIT", "Party Edit", "ACCOUNTS"},
        {"PARTY_DELETE", "Party Delete", "ACCOUNTS"},
        {"ACCOUNTGROUP_VIEW", "Account Group View", "ACCOUNTS"},
        {"ACCOUNTHEAD_VIEW", "Account Head View", "ACCOUNTS"},
        {"PAYMENTMETHOD_VIEW", "Payment Method View", "ACCOUNTS"},
        {"RECEIPT_VIEW", "Receipt View", "ACCOUNTS"},
        {"RECEIPT_ADD", "Receipt Add", "ACCOUNTS"},
        {"RECEIPT_EDIT", "Receipt Edit", "ACCOUNTS"},
        {"RECEIPT_CANCEL", "Receipt Cancel", "ACCOUNTS"},
        {"RECEIPT_DELETE", "Receipt Delete", "ACCOUNTS"},
        {"RECEIPTLIST_VIEW", "Receipt List View", "ACCOUNTS"},
        {"PAYMENT_VIEW", "Payment View", "ACCOUNTS"},
        {"PAYMENT_ADD", "Payment Add", "ACCOUNTS"},
        {"PAYMENT_EDIT", "Payment Edit", "ACCOUNTS"},
        {"PAYMENT_CANCEL", "Payment Cancel", "ACCOUNTS"},
        {"PAYMENT_DELETE", "Payment Delete", "ACCOUNTS"},
        {"PAYMENTLIST_VIEW", "Payment List View", "ACCOUNTS"},
        {"TRIALBALANCE_VIEW", "Trial Balance View", "ACCOUNTS"},
        {"LEDGERSTATEMENT_VIEW", "Ledger Statement View", "ACCOUNTS"},
        {"CURRENCY_VIEW", "Currency View", "ACCOUNTS"},
        {"CURRENCY_ADD", "Currency Add", "ACCOUNTS"},
        {"CURRENCY_EDIT", "Currency Edit", "ACCOUNTS"},
        {"CURRENCY_DELETE", "Currency Delete", "ACCOUNTS"},
        {"ACCOUNTS_DASHBOARD_VIEW", "Accounts Dashboard", "ACCOUNTS"},
        {"COMMISSION_VIEW", "Commission View", "ACCOUNTS"},
        {"COMMISSION_PAY", "Commission Pay", "ACCOUNTS"},
        {"OPENING_CHEQUE_ENTRY", "Opening Cheque Entry", "ACCOUNTS"},

        {"COUNTRY_VIEW", "Country View", "TICKETING"},
        {"AIRLINE_VIEW", "Airline View", "TICKETING"},
        {"CITY_VIEW", "City View", "TICKETING"},
        {"AIRPORT_VIEW", "Airport View", "TICKETING"},
        {"FLIGHTSCHEDULE_VIEW", "Flight Schedule View", "TICKETING"},
        {"ROUTE_VIEW", "Route View", "TICKETING"},
        {"ROUTE_ADD", "Route Add", "TICKETING"},
        {"BOOKING_VIEW", "Booking View", "TICKETING"},
        {"BOOKING_ADD", "Booking Add", "TICKETING"},
        {"BOOKING_EDIT", "Booking Edit", "TICKETING"},
        {"BOOKING_CANCEL", "Booking Cancel", "TICKETING"},

        // The portal's keys: no system module carries this key.
        {"PARTY_DASHBOARD_VIEW", "Party Dashboard View", "PARTY"},
        {"PARTY_STATEMENT_VIEW", "Party Statement View", "PARTY"},
        {"PARTY_TRANSACTIONS_VIEW", "Party Transactions View", "PARTY"},
        {"PARTY_PAYMENT_MAKE", "Party Make Payment", "PARTY"},
        {"PARTY_REQUEST_CREATE", "Party Create Request", "PARTY"},
        {"PARTY_REQUEST_VIEW", "Party View Own Requests", "PARTY"},
        {"PARTY_PROFILE_EDIT", "Party Edit Profile", "PARTY"},
        {"PARTY_COMMISSION_VIEW", "Party View Own Commission", "PARTY"},

        {"VCAREA_VIEW", "VC Area View", "VILLAGECARE"},
        {"VCAREA_ADD", "VC Area Add", "VILLAGECARE"},
        {"VCAREA_EDIT", "VC Area Edit", "VILLAGECARE"},
        {"VCAREA_MANAGE", "VC Area Manage/Delete", "VILLAGECARE"},
        {"VCSTREET_VIEW", "VC Street View", "VILLAGECARE"},
        {"VCSTREET_ADD", "VC Street Add", "VILLAGECARE"},
        {"VCSTREET_EDIT", "VC Street Edit", "VILLAGECARE"},
        {"VCSTREET_MANAGE", "VC Street Manage", "VILLAGECARE"},
        {"VCFAMILY_VIEW", "VC Family View", "VILLAGECARE"},
        {"VCFAMILY_ADD", "VC Family Register", "VILLAGECARE"},
        {"VCFAMILY_EDIT", "VC Family Edit", "VILLAGECARE"},
        {"VCFAMILY_CANCEL", "VC Family Cancel", "VILLAGECARE"},
        {"VCFAMILYLIST_VIEW", "VC Family List View", "VILLAGECARE"},
        {"VCMEMBER_VIEW", "VC Member View", "VILLAGECARE"},
        {"VCMEMBER_ADD", "VC Member Add", "VILLAGECARE"},
        {"VCMEMBER_EDIT", "VC Member Edit", "VILLAGECARE"},
        {"VCMEMBER_REMOVE", "VC Member Remove", "VILLAGECARE"},
        {"VCMEMBER_TRANSFER", "VC Member Transfer", "VILLAGECARE"},
        {"VCCONFIG_VIEW", "VC Collection Config View", "VILLAGECARE"},
        {"VCCONFIG_MANAGE", "VC Collection Config Manage", "VILLAGECARE"},
        {"VCCHARGE_GENERATE", "VC Generate Monthly Charges", "VILLAGECARE"},
        {"VCCOLLECTION_RECORD", "VC Record Collection", "VILLAGECARE"},
        {"VCCOLLECTION_VIEW", "VC Collection View", "VILLAGECARE"},
        {"VCCOLLECTION_WAIVE", "VC Collection Waive Charge", "VILLAGECARE"},
        {"VCPENDING_VIEW", "VC Pending List View", "VILLAGECARE"},
        {"VCREPORT_VIEW", "VC Collection Report View", "VILLAGECARE"},
        {"VCDONCAMP_VIEW", "VC Donation Campaign View", "VILLAGECARE"},
        {"VCDONCAMP_ADD", "VC Donation Campaign Add", "VILLAGECARE"},
        {"VCDONCAMP_EDIT", "VC Donation Campaign Edit", "VILLAGECARE"},
        {"VCDONCAMP_MANAGE", "VC Donation Campaign Manage", "VILLAGECARE"},
        {"VCDONATION_RECORD", "VC Record Donation", "VILLAGECARE"},
        {"VCDONATION_VIEW", "VC Donation View", "VILLAGECARE"},
        {"VCPLEDGE_VIEW", "VC Pledge View", "VILLAGECARE"},
        {"VCPLEDGE_ADD", "VC Pledge Add", "VILLAGECARE"},
        {"VCPLEDGE_EDIT", "VC Pledge Edit", "VILLAGECARE"},
        {"VCPLEDGE_CANCEL", "VC Pledge Cancel", "VILLAGECARE"},
        {"VCRELIEFCAMP_VIEW", "VC Relief Campaign View", "VILLAGECARE"},
        {"VCRELIEFCAMP_ADD", "VC Relief Campaign Add", "VILLAGECARE"},
        {"VCRELIEFCAMP_EDIT", "VC Relief Campaign Edit", "VILLAGECARE"},
        {"VCRELIEFCAMP_MANAGE", "VC Relief Campaign Manage", "VILLAGECARE"},
        {"VCDISTRIB_RECORD", "VC Distribution Record", "VILLAGECARE"},
        {"VCDISTRIB_VIEW", "VC Distribution View", "VILLAGECARE"},
        {"VCDISTRIB_CANCEL", "VC Distribution Cancel", "VILLAGECARE"},
        {"VCCAMPAIGN_REPORT_VIEW", "VC Campaign Report View", "VILLAGECARE"},
        {"VCDASHBOARD_VIEW", "VC Dashboard View", "VILLAGECARE"},
        {"VCALERT_VIEW", "VC Alert View", "VILLAGECARE"},
        {"VCALERT_ACKNOWLEDGE", "VC Alert Acknowledge", "VILLAGECARE"},
        {"VCALERT_RESOLVE", "VC Alert Resolve", "VILLAGECARE"},
        {"VCALERT_RUN", "VC Alert Evaluate Now", "VILLAGECARE"},
        {"VCALERTRULE_VIEW", "VC Alert Rule View", "VILLAGECARE"},
        {"VCALERTRULE_ADD", "VC Alert Rule Add", "VILLAGECARE"},
        {"VCALERTRULE_EDIT", "VC Alert Rule Edit", "VILLAGECARE"},
        {"VCALERTRULE_MANAGE", "VC Alert Rule Manage", "VILLAGECARE"},
        {"VCNOTIFLOG_VIEW", "VC Notification Log View", "VILLAGECARE"},
        {"VCNOTIFPREF_VIEW", "VC Notif Preference View", "VILLAGECARE"},
        {"VCNOTIFPREF_EDIT", "VC Notif Preference Edit", "VILLAGECARE"},
        {"VCASSET_VIEW", "VC Asset View", "VILLAGECARE"},
        {"VCASSET_ADD", "VC Asset Add", "VILLAGECARE"},
        {"VCASSET_EDIT", "VC Asset Edit", "VILLAGECARE"},
        {"VCASSET_DELETE", "VC Asset Delete", "VILLAGECARE"},
        {"VCMEMBERFILTER_VIEW", "VC Member Filter View", "VILLAGECARE"},
        {"VCPARTYDASHBOARD_VIEW", "VC Party Dashboard View", "VILLAGECARE"},
        {"VCPARTYLIST_VIEW", "VC Party List View", "VILLAGECARE"},
        {"VCLIFEEVENT_RECORD", "Record Life Event", "VILLAGECARE"},
        {"VCLIFEEVENT_CORRECT", "Correct Life Event", "VILLAGECARE"},
        {"VCWELFARE_MANAGE", "Manage Welfare Status", "VILLAGECARE"},
        {"VCANALYTICS_VIEW", "View VC Analytics Dashboard", "VILLAGECARE"},
        {"VCREPORTS_VIEW", "View VC Reports", "VILLAGECARE"},
        {"VCCERT_ISSUE", "Issue VC Certificate", "VILLAGECARE"},
        {"VCCERT_VIEW", "View VC Certificates", "VILLAGECARE"},
        {"VCCERT_VOID", "Void VC Certificate", "VILLAGECARE"},
        {"VCMONEYLIST_OPEN", "Open the Society's Receipt and Payment Lists", "VILLAGECARE"},
        {"VCZAKAT_VIEW", "View VC Zakat", "VILLAGECARE"},
        {"VCZAKAT_CALC", "Compute VC Zakat", "VILLAGECARE"},
        {"VCZAKAT_PAID", "Mark VC Zakat as Paid", "VILLAGECARE"},
        {"VCZAKAT_RATES", "Set VC Zakat Rates", "VILLAGECARE"},
        {"VCLOAN_VIEW", "View VC Loans", "VILLAGECARE"},
        {"VCLOAN_ISSUE", "Issue VC Loan", "VILLAGECARE"},
        {"VCLOAN_REPAY", "Record Loan Repayment", "VILLAGECARE"},
        {"VCLOAN_WRITEOFF", "Write-Off Loan", "VILLAGECARE"},
        {"VCULUHIYA_VIEW", "View VC Uluhiya", "VILLAGECARE"},
        {"VCULUHIYA_REGISTER", "Register Uluhiya Animal", "VILLAGECARE"},
        {"VCULUHIYA_SHARE", "Allocate Uluhiya Share", "VILLAGECARE"},
        {"VCULUHIYA_DIST", "Record Meat Distribution", "VILLAGECARE"},
        {"VCBROADCAST_VIEW", "View VC Broadcast", "VILLAGECARE"},
        {"VCBROADCAST_SEND", "Send VC Mass Broadcast", "VILLAGECARE"},
        {"VCFARAID_VIEW", "View Faraid Calculator", "VILLAGECARE"},
        {"VCFARAID_CALC", "Compute Faraid Distribution", "VILLAGECARE"},
        {"VCPORTAL_ADMIN", "Manage Family Portal Logins", "VILLAGECARE"},
        {"VCIDCARD_PRINT", "Print Member ID Cards", "VILLAGECARE"},
    };
    // Callers get the shared list itself, which is const and must not be altered through a cast.
    return keys;
}

// The administrator role of each tenant concerned, as (tenant, role) pairs.
std::optional<QList<QPair<int, int>>> AdminRoles(int tenantID)
{
    // An empty list is a valid answer and means that there is nobody to grant to; nullopt is kept
    // for the failed query over all tenants.
    QList<QPair<int, int>> roles;
    // A positive id limits the work to that tenant. With 0 or a negative id the code falls through
    // to the query over all tenants.
    if (tenantID > 0) {
        // Role ids start above 0 for this code, so a result of 0 adds no pair and the grant loop
        // of the caller simply has no turn for this tenant.
        if (const int role = FindTenantAdminRole(tenantID); role > 0)
            roles.append({tenantID, role});
        return roles;
    }
    // This is FindTenantAdminRole for all tenants in one statement: the name patterns and the
    // choice of the smallest id must stay the same in both, or the start-up seeding and a grant
    // for a single tenant would pick different roles. If tenant 3 has role 7 "Administrator" and
    // role 9 "Super User", both match and MIN gives the pair (3, 7). The join drops roles whose
    // tenant row no longer exists, and the test on TenantID drops roles that belong to no tenant.
    auto rs = gConn.Query(QStringLiteral(
        "SELECT r.TenantID, MIN(r.RoleID) AS RoleID FROM tbl_Role r "
        "JOIN tbl_Tenant t ON t.TenantID = r.TenantID "
        "WHERE r.TenantID > 0 AND (r.RoleName LIKE '%Super%' OR r.RoleName LIKE '%Admin%') "
        "GROUP BY r.TenantID ORDER BY r.TenantID"));
    // Without this the caller could not tell a failed query from an installation that has no
    // administrator roles yet, which counts as success.
    if (!rs)
        return std::nullopt;
    // The query groups by tenant, so each tenant appears at most once in the list.
    for (; !rs->Eof(); rs->MoveNext())
        roles.append({rs->Int(QStringLiteral("TenantID")), rs->Int(QStringLiteral("RoleID"))});
    // The pairs come in ascending order of tenant, as the query sorted them.
    return roles;
}

} // namespace

// Turns the definitions into table rows and inserts the missing ones in one call. Other seeders
// use it for keys of their own, as SeedBookWriteKeys does, and may pass an empty list when they
// have nothing new.
bool AddActionKeys(const QList<ActionKeyDef>& keys)
{
    // The values of a row are matched to the column names by position, so the order here and in
    // the column list below must change together. The closing 1 is IsActive.
    QList<QVariantList> rows;
    rows.reserve(keys.size());
    // The definitions are taken as they come; no check is made for an empty key or for a module
    // that does not exist.
    for (const ActionKeyDef& k : keys)
        rows.append({k.key, k.name, k.moduleKey, 1});
    // The 1 after the column list says that only the first column, ActionKey, identifies a row.
    // Name, module and active flag therefore play no part in the search for an existing row. A
    // result of 0 means that nothing was missing and is a success, hence the comparison with >= 0
    // and not > 0.
    return SeedTable::InsertMissing(QStringLiteral("tbl_ActionKey"),
                                    {QStringLiteral("ActionKey"), QStringLiteral("ActionName"),
                                     QStringLiteral("ModuleKey"), QStringLiteral("IsActive")},
                                    1, rows) >= 0;
}

// Brings only the catalogue up to date. A new key stays without any permission row until a grant
// function is called for it.
bool SeedActionKeys()
{
    // Adding an entry to the list is enough for it to reach existing databases the next time this
    // seeder runs.
    return AddActionKeys(Catalogue());
}

// Goes by the role's name, as no flag on the role is read: renaming a role so that it holds
// neither word takes it out of the choice, and the next matching role by id takes its place. The
// words may stand anywhere in the name, so "Branch Admin" matches too.
int FindTenantAdminRole(int tenantID)
{
    // The order by RoleID makes the choice the same at every call; LIMIT 1 alone would leave it to
    // the database.
    auto rs = gConn.Query(QStringLiteral(
                              "SELECT RoleID FROM tbl_Role WHERE TenantID = ? "
                              "AND (RoleName LIKE '%Super%' OR RoleName LIKE '%Admin%') ORDER BY RoleID LIMIT 1"),
                          {tenantID});
    // The result is tested before Eof because a failed query yields no result to ask. Callers
    // compare with > 0, so 0 must never become a real role id.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("RoleID")) : 0;
}

// Writes one permission row, identified by tenant, role and key together: the tenant and role are
// passed as fixed columns and the key is the single identifying column of the row.
// IsInstallationKey is not consulted here, so a caller has to leave such keys out of what it
// passes.
bool GrantKeyIfMissing(int tenantID, int roleID, const QString& actionKey)
{
    // IsAllowed is no part of the key: a role refused the key keeps its refusal.
    return SeedTable::InsertMissing(QStringLiteral("tbl_ActionPermission"),
                                    {QStringLiteral("ActionKey"), QStringLiteral("IsAllowed")}, 1,
                                    {{actionKey, 1}},
                                    {{QStringLiteral("TenantID"), tenantID}, {QStringLiteral("RoleID"), roleID}})
        >= 0;
}

// Grants every key to every role found, one statement at a time: two tenants and three keys make
// six calls of GrantKeyIfMissing. No transaction is opened here; a repeated run passes over the
// rows that are already in place.
bool GrantKeysToAdminRoles(int tenantID, const QStringList& actionKeys)
{
    // The roles are read once before the first grant, so all keys go to the same set of roles.
    const auto roles = AdminRoles(tenantID);
    if (!roles)
        return false;
    // In the loop the grant stands before "&& ok" on purpose. Written the other way round, the
    // first failure would short-circuit the rest and later tenants would get no keys, whereas now
    // one failure only turns the final result to false.
    bool ok = true;
    for (const auto& [tenant, role] : *roles)
        for (const QString& key : actionKeys)
            ok = GrantKeyIfMissing(tenant, role, key) && ok;
    return ok;
}

// A key that concerns the whole installation has to be entered here as well as in the catalogue,
// because its ADMIN module does not set it apart.
const QStringList& InstallationKeys()
{
    static const QStringList keys = {
        QStringLiteral("TENANT_MANAGE"),      QStringLiteral("TENANT_VIEW"),    QStringLiteral("SYSTEMMODULE_VIEW"),
        QStringLiteral("SYSTEMMODULES_VIEW"), QStringLiteral("ACTIONKEY_VIEW"), kSchemaRepairKey,
    };
    return keys;
}

// Either the module or the key itself is enough. ("GL_HEALTH_CHECK_RUN", "ADMIN") gives false,
// ("tenant_view", "") gives true through the list, and any key with the module "super" gives true
// through the first test.
bool IsInstallationKey(const QString& actionKey, const QString& moduleKey)
{
    // Whole strings are compared, ignoring case; a module that merely begins with SUPER does not
    // match.
    return moduleKey.compare(QLatin1String("SUPER"), Qt::CaseInsensitive) == 0
        || moduleKey.compare(QLatin1String("SYSTEM_ADMIN"), Qt::CaseInsensitive) == 0
        || InstallationKeys().contains(actionKey, Qt::CaseInsensitive);
}

} // namespace mdlSeedActionKeys
