/*
 * Checks the core seeding by running its steps against the fixture's database and reading the
 * written rows back with SQL. The first test calls no seeder at all, so it relies on the rows
 * being there once the fixture has started; the other database tests delete, edit or add rows and
 * then run a step again. Two questions recur: whether a repeat run leaves the row counts alone,
 * and which manual changes survive it. The tests share the connection gConn, whose error count is
 * compared before and after a run, and msgs, which collects reported messages. One test does
 * without the database and covers reading the administrator's credentials from a settings file.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/InstallSettings.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlSeed.h"
#include "schema/mdlSeedActionKeys.h"
#include "schema/mdlSeedGlobalSettings.h"
#include "schema/mdlSeedMenuRepair.h"
#include "schema/mdlSeedMenus.h"
#include "schema/mdlSeedMenusTicketing.h"
#include "schema/mdlSeedTenantDefaults.h"
#include "shell/mdlInitDB.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "core/base/Versions.h"

namespace {

using RunOnceFixture::Count;

// Row counts of every table the core seeding writes.
QMap<QString, int> SeededCounts()
{
    // Keyed by table name, so that two snapshots can be compared as whole maps and a failure shows
    // which table differs. A table that a seeder starts to write must be added here, or its
    // duplicates go unnoticed by the repeat-run test.
    QMap<QString, int> counts;
    // The table name is put into the text with arg() because SQL placeholders can stand for values
    // only, not for identifiers.
    for (const char* table : {"tbl_SystemModule", "tbl_ActionKey", "tbl_SystemMenu", "tbl_SuperAdmin",
                              "tbl_SystemSettings", "tbl_AlertRule", "tbl_ActionPermission", "tbl_Currency",
                              "tbl_ServiceType", "tbl_VehicleType", "tbl_NumberSeries", "tbl_NotificationSettings"})
        counts[table] = Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return counts;
}

// The one code serves as both TenantName and TenantCode. The generated id is narrowed to int, the
// type the seeding functions are given.
int NewTenant(const QString& code)
{
    return static_cast<int>(gConn.InsertReturningId("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, 1)",
                                                    {code, code}, "TenantID"));
}

int NewRole(int tenantID, const QString& name)
{
    return static_cast<int>(
        gConn.InsertReturningId("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)", {tenantID, name}, "RoleID"));
}

// Counts permission rows whatever their IsAllowed value, so an explicit denial is counted like a
// grant. The expected totals of the repair test depend on that.
int Grants(int tenantID, int roleID)
{
    return Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?", {tenantID, roleID});
}

using SeedCoreTest = DbTest;

// Reads the rows present after start-up, without seeding anything itself. It samples modules,
// action keys, menu entries, toolbar data, the administrator and the global settings; the full
// totals are left to the test that starts from empty tables.
TEST_F(SeedCoreTest, StartupSeedingLeavesTheCatalogueRows)
{
    for (const auto& [key, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SYSTEM", "System"}, {"ACCOUNTS", "Accounts"}, {"TICKETING", "Ticketing"}, {"CRM", "CRM"}, {"HR", "HR"},
             {"POS", "POS"}, {"DASHBOARD", "Dashboard"}, {"ADMIN", "Admin"}, {"VILLAGECARE", "Village Care"}})
        EXPECT_EQ(ExecScalar("SELECT ModuleName FROM tbl_SystemModule WHERE ModuleKey = ?", {key}).toString(), name) << key;
    // PARTY must have no module row, although action keys and a menu scope carry that name. The
    // repeat-run test inserts such a row to see it removed again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemModule WHERE ModuleKey = 'PARTY'"), 0);

    struct KeyRow { const char* key; const char* name; const char* module; };
    // ModuleKey is plain text on an action key and needs no matching module: PARTY_PAYMENT_MAKE is
    // filed under PARTY, which has just been shown to have no row. ModuleID accordingly stays NULL
    // for these keys, even where the module does exist, as with ADMIN.
    for (const KeyRow& k : {KeyRow{"SYSTEMMODULE_VIEW", "System Module View", "ADMIN"},
                            KeyRow{"SYSTEMMODULES_VIEW", "System Modules View", "ADMIN"},
                            KeyRow{"PARTY_PAYMENT_MAKE", "Party Make Payment", "PARTY"},
                            KeyRow{"VCIDCARD_PRINT", "Print Member ID Cards", "VILLAGECARE"},
                            KeyRow{"TICKET_REPORT_VIEW", "View Ticket P&L Report", "TICKETING"},
                            KeyRow{"HOTEL_VIEW", "View Hotels", "MASTERS"}, // the master seeder's row stands
                            KeyRow{"ACCOUNTHEAD_DELETE", "Delete Account Head", "ACCOUNTS"},
                            KeyRow{"COMPARATIVE_PL_VIEW", "View Comparative P&L", "ACCOUNTS"}}) {
        auto rs = gConn.Query("SELECT ActionName, ModuleKey, IsActive, ModuleID FROM tbl_ActionKey WHERE ActionKey = ?", {k.key});
        // Asking for exactly one record catches a missing key and a duplicated one alike. It has
        // to be an ASSERT, since the lines below read through rs.
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << k.key;
        EXPECT_EQ(rs->Text("ActionName"), k.name);
        EXPECT_EQ(rs->Text("ModuleKey"), k.module);
        EXPECT_EQ(rs->Int("IsActive"), 1);
        EXPECT_TRUE(rs->IsNull("ModuleID"));
    }

    struct MenuRow { const char* key; const char* parent; const char* caption; const char* form; const char* action;
                     const char* module; int order; const char* scope; };
    // The module is joined with an inner join, so an entry whose ModuleID points nowhere returns
    // no row and fails the record count below. The parent uses a left join, which keeps root
    // entries in the result; COALESCE turns their missing parent into the empty text expected in
    // the table.
    const QString menuSql = "SELECT COALESCE(p.MenuKey, '') AS Parent, m.MenuCaption, m.FormName, m.ActionKey, "
                            "o.ModuleKey, m.MenuOrder, m.MenuScope FROM tbl_SystemMenu m "
                            "JOIN tbl_SystemModule o ON o.ModuleID = m.ModuleID "
                            "LEFT JOIN tbl_SystemMenu p ON p.MenuID = m.ParentMenuID WHERE m.MenuKey = ?";
    // Parent, module and action key are independent of one another: PARTY_TICKETS hangs under
    // ROOT_PARTY but belongs to TICKETING, and HOTEL_MASTER belongs to TICKETING while its key
    // HOTEL_VIEW is filed under MASTERS. MenuOrder need not be unique among the roots either, as
    // ROOT_SYSTEM and ROOT_VILLAGECARE both have 4.
    for (const MenuRow& m : {
             MenuRow{"ROOT_SYSTEM", "", "System", "", "", "SYSTEM", 4, "TENANT"},
             MenuRow{"ROOT_ADMIN", "", "Admin", "", "", "ADMIN", 7, "TENANT"},
             MenuRow{"ROOT_HR", "", "HRM", "", "", "HR", 6, "TENANT"},
             MenuRow{"ROOT_VILLAGECARE", "", "VillageCare", "", "", "VILLAGECARE", 4, "TENANT"},
             MenuRow{"ROOT_LOGOUT", "", "LogOut", "LOGOUT_SYSTEM", "", "SYSTEM", 0, "TENANT"},
             MenuRow{"TENANT", "ROOT_ADMIN", "Tenants", "frmTenant", "TENANT_VIEW", "ADMIN", 5, "SUPER"},
             MenuRow{"AUDIT_TRAIL", "ROOT_ADMIN", "Audit Trail", "FRMAUDITTRAIL", "AUDIT_TRAIL_VIEW", "ADMIN", 50, "TENANT"},
             MenuRow{"GL_HEALTH_CHECK", "ROOT_ACCOUNTS", "GL Health Check", "GL_HEALTH_CHECK", "GL_HEALTH_CHECK_RUN", "ACCOUNTS", 25, "TENANT"},
             MenuRow{"VC_DASHBOARD", "ROOT_VILLAGECARE", "VC Dashboard", "FRMVCDASHBOARD", "VCDASHBOARD_VIEW", "VILLAGECARE", 0, "TENANT"},
             MenuRow{"TOOLBAR_LOGOUT", "ROOT_SYSTEM", "Logout", "", "", "SYSTEM", 99, "BOTH"},
             MenuRow{"PARTY_TICKETS", "ROOT_PARTY", "My Tickets", "frmPartyTickets", "PARTY_TICKETS_VIEW", "TICKETING", 5, "PARTY"},
             MenuRow{"HOTEL_MASTER", "ROOT_TICKETING", "Hotels", "frmHotel", "HOTEL_VIEW", "TICKETING", 56, "TENANT"},
             MenuRow{"HELP_ABOUT", "ROOT_HELP", "About VORN", "FRMHELP", "HELP_VIEW", "SYSTEM", 4, "TENANT"}}) {
        auto rs = gConn.Query(menuSql, {m.key});
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << m.key;
        EXPECT_EQ(rs->Text("Parent"), m.parent) << m.key;
        EXPECT_EQ(rs->Text("MenuCaption"), m.caption) << m.key;
        // Entries without a form must store an empty text, not NULL. The text comparison that
        // follows is not relied on to tell the two apart, hence the separate check.
        EXPECT_FALSE(rs->IsNull("FormName")) << m.key;
        EXPECT_EQ(rs->Text("FormName"), m.form) << m.key;
        EXPECT_EQ(rs->Text("ActionKey"), m.action) << m.key;
        EXPECT_EQ(rs->Text("ModuleKey"), m.module) << m.key;
        EXPECT_EQ(rs->Int("MenuOrder"), m.order) << m.key;
        EXPECT_EQ(rs->Text("MenuScope"), m.scope) << m.key;
    }
    // Entries of modules or parents nobody registers are not seeded.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuKey IN "
                    "('MENU_HOTEL', 'TKT_CUSTOMER_AGING', 'ROOT_MASTERS', 'ROOT_REPORTS', 'MENU_TICKETING_DASHBOARD')"),
              0);

    // An entry that is not shown in the toolbar still has its position and icon: BRANCH has
    // ShowInToolbar 0 with order 18 and icon 22, so switching it on needs no further data.
    for (const auto& [key, show, order, icon] : std::initializer_list<std::tuple<const char*, int, int, int>>{
             {"PARTY", 1, 1, 2}, {"RECEIPT_LIST", 1, 3, 5}, {"SETTINGS", 1, 8, 9}, {"BRANCH", 0, 18, 22},
             {"CUSTOM_FIELDS", 0, 27, 28}, {"TOOLBAR_LOGOUT", 1, 99, 29}}) {
        auto rs = gConn.Query("SELECT ShowInToolbar, ToolbarOrder, ToolbarIcon FROM tbl_SystemMenu WHERE MenuKey = ?", {key});
        ASSERT_TRUE(rs && !rs->Eof()) << key;
        EXPECT_EQ(rs->Int("ShowInToolbar"), show) << key;
        EXPECT_EQ(rs->Int("ToolbarOrder"), order) << key;
        EXPECT_EQ(rs->Int("ToolbarIcon"), icon) << key;
    }

    // The query has no WHERE clause on purpose: the record count then proves that start-up leaves
    // a single administrator in the whole table.
    auto admin = gConn.Query("SELECT Username, Password, IsActive FROM tbl_SuperAdmin");
    ASSERT_TRUE(admin && admin->RecordCount() == 1);
    EXPECT_EQ(admin->Text("Username"), "admin");
    // The column must hold something other than the plain password, and that something must still
    // verify against it. Either check alone would pass for a wrong value: the first for any
    // garbage, the second possibly for unhashed text.
    EXPECT_NE(admin->Text("Password"), "zx");
    EXPECT_TRUE(VerifyPassword("zx", admin->Text("Password")));
    EXPECT_EQ(admin->Int("IsActive"), 1);

    // Keeps the converted version alive for the whole loop. The list below stores only the pointer
    // from c_str(), which would dangle if it came from a temporary string.
    const std::string version = kAppVersion.toStdString();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BASE_CURRENCY_GLOBAL", "USD"}, {"SIGNUP_ENABLED", "1"}, {"APP_NAME", "VORN"},
             {"APP_VERSION", version.c_str()},
             {"APP_FOOTER", "Powered by Meltrove Technology"}, {"SUPPORT_EMAIL", ""}, {"SUPPORT_PHONE", ""},
             {"MAINTENANCE_MODE", "0"}, {"TEMPLATE_DESIGNER_URL", ""}, {"DEFAULT_CURRENCY", "LKR"}}) {
        // A global setting is a row with TenantID 0 and a NULL branch. NULL has to be tested with
        // IS NULL, because a comparison with = would match no row.
        auto rs = gConn.Query("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = 0 AND BranchID IS NULL "
                              "AND SettingKey = ?", {key});
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << key;
        EXPECT_EQ(rs->Text("SettingValue"), value) << key;
    }
    // Tenant 0 is the installation, not a business: no reference rows of its own.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ServiceType WHERE TenantID = 0"), 0);
    // Alert rules are the exception among the reference data: tenant 0 does hold three of them,
    // the same number a business gets.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AlertRule WHERE TenantID = 0"), 3);
}

// The version key is the mark that seeding is complete. It may be written only after a run without
// errors, because a version stored after a partial run would make the next start skip the rows
// still missing.
TEST_F(SeedCoreTest, AFailedStatementLeavesTheSeedVersionUnwrittenUntilARunSucceeds)
{
    EXPECT_EQ(mdlSystemKeys::ReadSystemKey("APP_SEED_VERSION"), kSeedVersion);
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'APP_SEED_VERSION'"));
    // Removing a module gives the later successful run something visible to restore; the last
    // check of the test looks for this row.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemModule WHERE ModuleKey = 'CRM'"));

    // The counter starts at this call, so it has to stand directly before the run; any statement
    // put in between would shift the failure to a different place.
    gConn.FailNthStatement(3); // inside the module step
    mdlInitDB::RunSeedingIfNeeded();
    EXPECT_EQ(mdlSystemKeys::ReadSystemKey("APP_SEED_VERSION"), "");
    EXPECT_FALSE(msgs.Contains("SeedAll Error"));

    // Taken after the failed run, whose injected error must not count against the second one. From
    // here on the number has to stay the same, which also requires that the injected failure does
    // not strike again.
    const int errors = gConn.ErrorCount();
    mdlInitDB::RunSeedingIfNeeded();
    EXPECT_EQ(gConn.ErrorCount(), errors) << gConn.LastError().toStdString();
    EXPECT_EQ(mdlSystemKeys::ReadSystemKey("APP_SEED_VERSION"), kSeedVersion);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemModule WHERE ModuleKey = 'CRM'"), 1);
}

// Pins the exact totals, so that a row dropped from or added to a catalogue by accident is
// noticed. Whoever changes a catalogue on purpose has to adjust the numbers here.
TEST_F(SeedCoreTest, CataloguesFromEmptyTablesHaveTheirFullCounts)
{
    // Only action keys and menu entries are emptied. The modules stay, because menu entries refer
    // to them through ModuleID.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_ActionKey"));
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemMenu"));
    const int errors = gConn.ErrorCount();
    EXPECT_TRUE(mdlSeedActionKeys::SeedActionKeys());
    // Counted before the menu steps run, since those add action keys of their own. The later total
    // is 185 + 29 + 63 + 1 = 278.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey"), 185);
    EXPECT_TRUE(mdlSeedMenus::SeedMenuTree());
    EXPECT_TRUE(mdlSeedMenus::SeedRootMenus());
    EXPECT_TRUE(mdlSeedMenusTicketing::SeedTicketingActionsAndMenus());
    EXPECT_TRUE(mdlSeedMenusTicketing::SeedAdmActionsAndMenus());
    EXPECT_TRUE(mdlSeedMenusTicketing::SeedMasterActionsAndMenus(0));
    EXPECT_TRUE(mdlSeedMenuRepair::RepairMenusAndSeedActions(0));
    EXPECT_EQ(gConn.ErrorCount(), errors) << gConn.LastError().toStdString();

    // 185 base keys, 29 of ticketing and masters, 63 late ones (three of the 66 exist by then)
    // and the general party dashboard's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey"), 278);
    // The four scopes add up to 147 + 7 + 10 + 2 = 166 entries. Counting by scope also catches an
    // entry that moved to a different audience while the total stayed the same.
    for (const auto& [scope, rows] : std::initializer_list<std::pair<const char*, int>>{
             {"TENANT", 147}, {"SUPER", 7}, {"PARTY", 10}, {"BOTH", 2}})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuScope = ?", {scope}), rows) << scope;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE ShowInToolbar = 1"), 9);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE ParentMenuID IS NULL"), 11);
}

// Defines what belongs to the user and what to the seeding. Captions, module names, the active
// flag of an action key and setting values keep their edits, while menu order and toolbar
// visibility are set back to the catalogue's values.
TEST_F(SeedCoreTest, SecondSeedingAddsNothingAndKeepsEditsButResetsPositions)
{
    // Taken before the changes below, above all before the PARTY module is inserted. The equality
    // after the run therefore holds only if seeding removes that extra module row again, besides
    // adding no duplicates.
    const QMap<QString, int> before = SeededCounts();
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET MenuCaption = 'Takings' WHERE MenuKey = 'RECEIPT'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET MenuOrder = 40 WHERE MenuKey IN ('ROOT_CRM', 'BRANCH')"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ShowInToolbar = 0 WHERE MenuKey = 'PARTY'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemModule SET ModuleName = 'Books' WHERE ModuleKey = 'ACCOUNTS'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_ActionKey SET IsActive = 0 WHERE ActionKey = 'USER_DELETE'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemSettings SET SettingValue = '1' WHERE SettingKey = 'MAINTENANCE_MODE'"));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName) VALUES ('PARTY', 'Party')"));

    const int errors = gConn.ErrorCount();
    // Called directly and not through RunSeedingIfNeeded, so the full pass runs even though
    // start-up has already stored the current seed version.
    mdlSeed::SeedAll();
    EXPECT_EQ(gConn.ErrorCount(), errors) << gConn.LastError().toStdString();
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join("; ").toStdString();

    EXPECT_EQ(SeededCounts(), before);
    EXPECT_EQ(ExecScalar("SELECT MenuCaption FROM tbl_SystemMenu WHERE MenuKey = 'RECEIPT'").toString(), "Takings");
    // Count returns the single number a query yields, so it serves here to read a column value and
    // not to count rows. Both entries were moved to 40 and return to their own positions, 5 and 1.
    EXPECT_EQ(Count("SELECT MenuOrder FROM tbl_SystemMenu WHERE MenuKey = 'ROOT_CRM'"), 5);
    EXPECT_EQ(Count("SELECT MenuOrder FROM tbl_SystemMenu WHERE MenuKey = 'BRANCH'"), 1);
    EXPECT_EQ(Count("SELECT ShowInToolbar FROM tbl_SystemMenu WHERE MenuKey = 'PARTY'"), 1);
    EXPECT_EQ(ExecScalar("SELECT ModuleName FROM tbl_SystemModule WHERE ModuleKey = 'ACCOUNTS'").toString(), "Books");
    EXPECT_EQ(Count("SELECT IsActive FROM tbl_ActionKey WHERE ActionKey = 'USER_DELETE'"), 0);
    EXPECT_EQ(ExecScalar("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'MAINTENANCE_MODE'").toString(), "1");
}

// The deciding question is whether an active administrator exists, not whether one is called
// admin. A renamed active one blocks the default row; an inactive one does not.
TEST_F(SeedCoreTest, AdministratorRowOnlyWhileNoActiveAdministratorExists)
{
    struct Case { const char* name; const char* change; int defaultRows; };
    for (const Case& c : {Case{"renamed administrator", "UPDATE tbl_SuperAdmin SET Username = 'root'", 0},
                          Case{"only an inactive one", "UPDATE tbl_SuperAdmin SET Username = 'root', IsActive = 0", 1},
                          Case{"none at all", "DELETE FROM tbl_SuperAdmin", 1}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a single freshly seeded administrator, which its statement then
        // renames, deactivates or deletes. Without this reset, rows of the previous case would
        // decide the result.
        ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SuperAdmin"));
        ASSERT_TRUE(mdlSeed::SeedSuperAdmin());
        ASSERT_TRUE(gConn.Execute(c.change));
        // Seeding twice shows that the default row, once added, counts as the active administrator
        // itself: the second call must not add another, so the expected number is 1 and not 2.
        EXPECT_TRUE(mdlSeed::SeedSuperAdmin());
        EXPECT_TRUE(mdlSeed::SeedSuperAdmin());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SuperAdmin WHERE Username = 'admin'"), c.defaultRows);
    }

    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SuperAdmin"));
    // The credentials must be set before the call, because the seeder takes them from the current
    // installation settings when it has to create the row. The password contains a semicolon and
    // an equals sign to show that such characters reach the hash unchanged.
    CurrentInstall().administrator = {"chief", "Long;pass=1"};
    EXPECT_TRUE(mdlSeed::SeedSuperAdmin());
    auto rs = gConn.Query("SELECT Username, Password FROM tbl_SuperAdmin");
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Text("Username"), "chief");
    EXPECT_TRUE(VerifyPassword("Long;pass=1", rs->Text("Password")));
}

// Loading the settings has a side effect: a password found in plain text is replaced in the file
// by a protected form. The test therefore loads twice, once from the plain text and once from what
// the first load left behind.
TEST(SeedCoreSettings, AdministratorSectionIsReadAndItsPasswordProtected)
{
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const QString path = QDir::temp().filePath(QStringLiteral("vorn_admin_%1.ini").arg(QCoreApplication::applicationPid()));
    {
        // The inner block closes the file through its destructor, so the text is on disk before
        // the settings are loaded from it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The value is quoted because it contains a semicolon and an equals sign, which have a
        // meaning of their own in an INI file.
        f.write("[Database]\nDriver=sqlite\n[Administrator]\nUser=boss\nPassword=\"Hush;=9\"\n");
    }
    const InstallSettings s = LoadInstallSettings(path);
    EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_EQ(s.administrator.user, "boss");
    EXPECT_EQ(s.administrator.password, "Hush;=9");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Searches for a part of the password only, so a copy with altered quoting or escaping would
    // be found as well.
    EXPECT_FALSE(f.readAll().contains("Hush"));
    f.close();
    EXPECT_EQ(LoadInstallSettings(path).administrator.password, "Hush;=9");

    // The file is rewritten without an administrator section, and the defaults must then apply.
    // The close() above is required first, because a QFile that is already open cannot be opened
    // again.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Database]\nDriver=sqlite\n");
    f.close();
    const InstallSettings defaults = LoadInstallSettings(path);
    EXPECT_EQ(defaults.administrator.user, "admin");
    EXPECT_EQ(defaults.administrator.password, "zx");
    QFile::remove(path);
}

// Runs the tenant defaults twice and checks the same totals after each pass, so that the second
// pass proves nothing is doubled. The rows prepared beforehand must not be mistaken for the
// tenant's own defaults.
TEST_F(SeedCoreTest, TenantDefaultsAreSeededOnceForTheGivenTenant)
{
    const int tenant = NewTenant("T7");
    // Both this role and the Super User role qualify for the administrator's keys. The order of
    // creation matters, as only the first match is to receive them.
    const int admin = NewRole(tenant, "Administrator");
    const int second = NewRole(tenant, "Super User");
    const int cashier = NewRole(tenant, "Cashier");
    ASSERT_GT(cashier, 0);
    // Another tenant's service type and this tenant's branch series do not count.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ServiceType (TenantID, TypeName) VALUES (?, 'VISA')", {tenant + 100}));
    // A series of branch 3 must not stand in for the tenant-wide one: the RECEIPT series without a
    // branch still has to be created, giving four rows with a NULL branch below.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix) VALUES (?, 3, 'RECEIPT', 'R')",
                              {tenant}));

    const int errors = gConn.ErrorCount();
    QList<int> grantsPerRun;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(mdlSeedTenantDefaults::SeedTenantDefaults(tenant));
        EXPECT_EQ(gConn.ErrorCount(), errors) << gConn.LastError().toStdString();

        // The expected number is taken from the definitions, so it follows when settings are
        // added. Password settings get no default row. COALESCE matters because NULL <> 'PASSWORD'
        // is not true in SQL, and definitions without an input type would otherwise drop out of
        // the count.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL", {tenant}),
                  Count("SELECT COUNT(DISTINCT SettingKey) FROM tbl_SettingDefinition "
                        "WHERE COALESCE(InputType, '') <> 'PASSWORD'"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID IS NULL", {tenant}), 4);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = ? AND BranchID IS NULL "
                        "AND ActionKey IN ('RECEIPT_CREATE', 'USER_LOGIN', 'BOOKING_REFUND') "
                        "AND SmsEnabled = 0 AND EmailEnabled = 0 AND NotifyOwner = 0",
                        {tenant}),
                  3);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AlertRule WHERE TenantID = ?", {tenant}), 3);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AlertRule WHERE TenantID = ? AND AlertType = 'PAYMENT_OVERDUE' "
                        "AND ThresholdValue = 30 AND CheckFrequency = 'ON_LOGIN' AND SmsEnabled = 1 AND NotifyOwner = 1",
                        {tenant}),
                  1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ServiceType WHERE TenantID = ?", {tenant}), 8);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VehicleType WHERE TenantID = ?", {tenant}), 3);
        // The symbol ends in a space that belongs to the value; trimming it on the way in or out
        // would fail here.
        EXPECT_EQ(ExecScalar("SELECT CurrencySymbol FROM tbl_Currency WHERE TenantID = ? AND CurrencyCode = 'EUR'", {tenant})
                      .toString(),
                  "EUR ");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Currency WHERE TenantID = ? AND IsBaseCurrency = 1", {tenant}), 1);
        // The master and late keys go to the first matching role only; the standard roles get their own
        // rights, and a second run adds nothing.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                        "AND ActionKey IN ('AUDIT_TRAIL_VIEW', 'FX_RATE_VIEW')",
                        {tenant, admin}),
                  2);
        EXPECT_EQ(Grants(tenant, second), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                        "AND ActionKey IN ('ROLE_EDIT', 'AUDIT_TRAIL_VIEW')",
                        {tenant, cashier}),
                  0);
        // The cashier's rights are included because standard roles receive some too. No fixed
        // number is expected, only that the sum is equal after both passes, so the rights of a
        // role can change without touching this test.
        grantsPerRun << Grants(tenant, admin) + Grants(tenant, cashier);
    }
    EXPECT_EQ(grantsPerRun.value(0), grantsPerRun.value(1));
}

// With tenant 0 as argument the repair step reaches the administrators of all tenants. The two
// roles are named differently, ADMIN and Administrator, and both must be recognised.
TEST_F(SeedCoreTest, StartupRepairGrantsTheLateKeysToEveryTenantsAdministrator)
{
    const int first = NewTenant("A1");
    const int second = NewTenant("B2");
    const int firstAdmin = NewRole(first, "ADMIN");
    const int secondAdmin = NewRole(second, "Administrator");
    // A denial that exists before the repair. It must be neither overwritten nor doubled by a
    // grant for the same key.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                              "VALUES (?, ?, 'HOTEL_VIEW', 0)", {first, firstAdmin}));

    EXPECT_TRUE(mdlSeedMenuRepair::RepairMenusAndSeedActions(0));
    // The 66 late keys and the general party dashboard's.
    EXPECT_EQ(Grants(first, firstAdmin), 67);
    // Both tenants end with 66 + 1 = 67 rows, but on different paths: the second gets all of them
    // from the repair, the first only 66, because its denied HOTEL_VIEW row is already one of the
    // 67.
    EXPECT_EQ(Grants(second, secondAdmin), 67);
    EXPECT_EQ(Count("SELECT IsAllowed FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = 'HOTEL_VIEW'",
                    {firstAdmin}),
              0);
}

// Global settings are looked up for tenant 0 alone. A business that has a row with the same key
// must not keep the global one from being restored.
TEST_F(SeedCoreTest, GlobalRowsBelongToTenantZeroAndAreNotRestoredPiecemeal)
{
    const int tenant = NewTenant("S5");
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey IN "
                              "('SIGNUP_ENABLED', 'TEMPLATE_DESIGNER_URL', 'DEFAULT_CURRENCY')"));
    // Both keys exist for the tenant with the value 0. The values expected for tenant 0 below
    // differ from it, so a copied tenant value would be noticed too.
    for (const char* key : {"SIGNUP_ENABLED", "DEFAULT_CURRENCY"})
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, ?, '0')",
                                  {tenant, key}));

    EXPECT_TRUE(mdlSeedGlobalSettings::SeedGlobalSettings());
    EXPECT_TRUE(mdlSeedGlobalSettings::SeedGlobalDefaultCurrency());
    const QString global = "SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey = ?";
    EXPECT_EQ(ExecScalar(global, {"SIGNUP_ENABLED"}).toString(), "1");
    EXPECT_EQ(ExecScalar(global, {"DEFAULT_CURRENCY"}).toString(), "LKR");
    // The application rows come only together with a missing APP_NAME.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE SettingKey = 'TEMPLATE_DESIGNER_URL'"), 0);
}

// One existing rule is enough to keep the defaults out, even if it is inactive and of another
// type. A tenant that has cut its rules down to one thus does not get the others back.
TEST_F(SeedCoreTest, AlertRulesOnlyForATenantWithoutAnyRule)
{
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AlertRule (TenantID, AlertType, IsActive) VALUES (41, 'BIRTHDAY', 0)"));
    // Tenant 41 keeps its single rule, whereas tenant 42 starts with none and receives three; the
    // repeated call for 42 then finds those and adds nothing.
    EXPECT_TRUE(mdlSeedTenantDefaults::SeedAlertRules(41));
    EXPECT_TRUE(mdlSeedTenantDefaults::SeedAlertRules(42));
    EXPECT_TRUE(mdlSeedTenantDefaults::SeedAlertRules(42));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AlertRule WHERE TenantID = 41"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AlertRule WHERE TenantID = 42"), 3);
}

} // namespace
