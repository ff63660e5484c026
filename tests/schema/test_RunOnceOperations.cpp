/*
 * Checks that upgrade work runs once per version, per tenant or per day, and runs again when it
 * failed or its stamp is out of date. The stamps are rows of tbl_SystemSettings: the tests set or
 * delete one, spoil something the work would repair, call the routine and see whether the repair
 * happened. The start tests go through the whole of InitDatabase twice and compare the tables
 * between the two runs. Failures are injected by statement number, so they depend on how many
 * statements come before the work.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlLookupIndexes.h"
#include "schema/mdlRunOnce.h"
#include "shell/mdlInitDB.h"
#include <QDate>
#include <QFile>
#include <functional>
#include "core/base/Versions.h"

using namespace RunOnceFixture;

namespace {

// Row of tenant 0 that holds the version whose batch has completed. The batch is skipped while it
// equals kAppVersion.
const QString kFingerprint = QStringLiteral("V524_OPS_FINGERPRINT");
// The same kind of stamp for one tenant's own operations, stored under that tenant's ID, so
// tenants are brought up to date independently.
const QString kTenantKey = QStringLiteral("V524_TENANT_OPS_DONE");
// Serves as a witness: the batch writes "Product Margin Manager" into this caption, so a spoiled
// caption that survives a call proves that the batch did not run.
const QString kMarginCaption = QStringLiteral("SELECT MenuCaption FROM tbl_SystemMenu WHERE MenuKey = 'INV_PROD_MARGIN'");

// Deleting before inserting leaves one row for the key and tenant whatever was there before. A row
// whose TenantID is NULL is not matched by the comparison and stays. A failed ASSERT leaves this
// helper, not the calling test.
void SetKey(const QString& key, const QString& value, int tenantID = 0)
{
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = ?", {key, tenantID}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, ?, ?)",
                              {tenantID, key, value}));
}

class RunOnceTest : public DbTest {
protected:
    OwnDataFolder folder;
};

// A start of the program on the test's database, as the start-up form runs it.
class RunOnceStartTest : public RunOnceTest {
protected:
    static void Start()
    {
        // The connection is closed so that InitDatabase goes through opening it as well; the
        // checks that follow use gConn again and rely on that.
        gConn.Close();
        mdlInitDB::InitDatabase();
    }

    // The first start runs the operations once; the second changes nothing.
    void StartTwice()
    {
        // The state after the first start is checked before the snapshot is taken. Otherwise two
        // starts that both did nothing would compare as equal and pass.
        Start();
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(SystemKey(kFingerprint), kAppVersion);
        EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
        for (const QString& index : PerfIndexes())
            EXPECT_TRUE(db::IndexExists(index)) << index.toStdString();
        EXPECT_EQ(OrphanMenus(), 0);
        EXPECT_EQ(Text(kMarginCaption), "Product Margin Manager");
        EXPECT_EQ(Text("SELECT MenuCaption FROM tbl_SystemMenu WHERE MenuKey = 'INV_CATEGORY'"), "Categories");

        // Settings are among the compared tables, so the second start may not change a stamp
        // either, and a role or right seeded twice would show up as an extra row.
        const QStringList tables = {"tbl_SystemMenu", "tbl_SystemSettings", "tbl_Role", "tbl_ActionPermission",
                                    "tbl_Permission", "tbl_NotificationSettings", "tbl_CreditNote", "tbl_StockLedger",
                                    "tbl_SalesInvoice"};
        const QString afterFirst = Rows(tables);
        Start();
        EXPECT_EQ(Rows(tables), afterFirst);
        EXPECT_TRUE(msgs.texts.isEmpty());
    }
};

} // namespace

TEST_F(RunOnceTest, BatchRunsUnlessTheFingerprintHoldsTheRunningVersion)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool runs;
    };
    // Each preparation starts from a table without the fingerprint. The last one stores the
    // current version first, so it is the clearing alone that makes the batch run.
    const Case cases[] = {
        {"absent", [] {}, true},
        {"older version", [] { SetKey(kFingerprint, "5.24.66"); }, true},
        {"current", [] { SetKey(kFingerprint, kAppVersion); }, false},
        {"cleared by the repair command",
         [] {
             SetKey(kFingerprint, kAppVersion);
             mdlRunOnce::ClearV524OpsFingerprint();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = ?", {kFingerprint}));
        c.prepare();
        // Spoiled after the preparation and right before the call, so the caption read afterwards
        // can come from this one run.
        ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET MenuCaption = 'stale' WHERE MenuKey = 'INV_PROD_MARGIN'"));
        mdlRunOnce::RunV524Operations();
        EXPECT_EQ(Text(kMarginCaption), c.runs ? "Product Margin Manager" : "stale");
        // Counted over all tenants: replacing an older version must not leave a second fingerprint
        // row beside the new one.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE SettingKey = ?", {kFingerprint}), 1);
        EXPECT_EQ(SystemKey(kFingerprint), kAppVersion);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(RunOnceTest, FailedBatchLeavesTheFingerprintUnwrittenAndRunsAgain)
{
    const QString log = AppPaths::LogFile("startup_log.txt");
    // Starts from no log, so the message searched for below can come from this run alone.
    QFile::remove(log);
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = ?", {kFingerprint}));
    // The first two statements are spent before the batch begins. A further check added ahead of
    // the batch would shift this number.
    gConn.FailNthStatement(3); // the first statement of the batch itself
    mdlRunOnce::RunV524Operations();
    // The fingerprint is withheld when a statement failed, which is what lets the next start try
    // the batch again. The failure goes to the start-up log and no message is shown to the user.
    EXPECT_EQ(SystemKey(kFingerprint), "");
    EXPECT_TRUE(ReadFile(log).contains("V5.24 operations: 1 statement(s) failed; last error: Injected failure"));

    // The injected failure was used up by the first run, so this one completes and stamps the
    // version.
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(SystemKey(kFingerprint), kAppVersion);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(RunOnceTest, NewDatabaseWithoutTablesIsLeftToTheFullPass)
{
    ASSERT_TRUE(gConn.Execute("DROP TABLE tbl_SystemSettings"));
    // The error count shows that the missing table is noticed without running a statement that
    // fails on it, and the check after it that the batch does not create the table itself.
    const int errors = gConn.ErrorCount();
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(gConn.ErrorCount(), errors);
    EXPECT_FALSE(db::TableExists("tbl_SystemSettings"));
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(RunOnceTest, TenantOperationsRunOncePerTenantAndVersion)
{
    const int tenant = AddTenant("ALPHA");
    const QString templates = "SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?";
    mdlRunOnce::RunTenantOperations(tenant);
    // The number of templates a first run gives serves as the yardstick for the later runs and for
    // the second tenant.
    const int seeded = Count(templates, {tenant});
    EXPECT_GT(seeded, 0);
    EXPECT_EQ(SystemKey(kTenantKey, tenant), kAppVersion);

    // The templates go but the stamp stays. Finding none after the next call proves that the stamp
    // decides, not the absence of templates.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant}));
    mdlRunOnce::RunTenantOperations(tenant);
    EXPECT_EQ(Count(templates, {tenant}), 0) << "current key: nothing runs";

    // An older version in the stamp makes the operations run again, which brings back the full
    // set.
    SetKey(kTenantKey, "5.24.66", tenant);
    mdlRunOnce::RunTenantOperations(tenant);
    EXPECT_EQ(Count(templates, {tenant}), seeded);
    EXPECT_EQ(SystemKey(kTenantKey, tenant), kAppVersion);

    // The system administrator's tenant 0 gets no templates here but is marked.
    const int system = Count(templates, {0});
    mdlRunOnce::RunTenantOperations(0);
    EXPECT_EQ(Count(templates, {0}), system);
    EXPECT_EQ(SystemKey(kTenantKey, 0), kAppVersion);

    const int failing = AddTenant("BETA");
    // The failing tenant stays unstamped. The repeated run must end with exactly the usual number
    // of templates, so nothing is doubled by what the failed run may have left.
    gConn.FailNthStatement(3);
    mdlRunOnce::RunTenantOperations(failing);
    EXPECT_EQ(SystemKey(kTenantKey, failing), "");
    mdlRunOnce::RunTenantOperations(failing);
    EXPECT_EQ(SystemKey(kTenantKey, failing), kAppVersion);
    EXPECT_EQ(Count(templates, {failing}), seeded);
}

TEST_F(RunOnceTest, DailyStampHoldsForTheRestOfTheDay)
{
    EXPECT_FALSE(mdlRunOnce::IsDailyOpDone("TEST_OP"));
    mdlRunOnce::MarkDailyOpDone("TEST_OP");
    EXPECT_TRUE(mdlRunOnce::IsDailyOpDone("TEST_OP"));
    // The stamp is a tenant 0 setting named DAILY_OP_ plus the operation, with the date as its
    // value. There is nothing to reset at midnight: a stamp with another date, such as yesterday's
    // below, no longer counts.
    EXPECT_EQ(SystemKey("DAILY_OP_TEST_OP"), QDate::currentDate().toString("yyyy-MM-dd"));
    SetKey("DAILY_OP_TEST_OP", QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
    EXPECT_FALSE(mdlRunOnce::IsDailyOpDone("TEST_OP"));
}

TEST_F(RunOnceTest, MissingIndexesAreCreatedAtMostOnceADay)
{
    // The first start has stamped today already.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'DAILY_OP_PERF_INDEXES_V524'"));
    for (const QString& index : PerfIndexes())
        ASSERT_TRUE(gConn.Execute("DROP INDEX " + index));
    // Dropped after the indexes, because dropping a table takes its indexes along and the DROP
    // INDEX for it would then fail.
    ASSERT_TRUE(gConn.Execute("DROP TABLE tbl_UserMenuConfig"));
    mdlLookupIndexes::EnsurePerformanceIndexes();
    // The index of the missing table is passed over while the others are created, and the day is
    // stamped all the same.
    for (const QString& index : PerfIndexes())
        EXPECT_EQ(db::IndexExists(index), index != "IX_UserMenuConfig_T_U") << index.toStdString();
    EXPECT_EQ(SystemKey("DAILY_OP_PERF_INDEXES_V524"), QDate::currentDate().toString("yyyy-MM-dd"));

    // An index lost after the stamp stays missing for the rest of the day, since the stamp is
    // looked at before the indexes are.
    ASSERT_TRUE(gConn.Execute("DROP INDEX IX_Tenant_Code_Active"));
    mdlLookupIndexes::EnsurePerformanceIndexes();
    EXPECT_FALSE(db::IndexExists("IX_Tenant_Code_Active")) << "stamped today: not tried again";
}

TEST_F(RunOnceStartTest, NewDatabaseRunsTheOperationsOnce)
{
    StartTwice();
}

TEST_F(RunOnceStartTest, OlderLayoutsAreBroughtUpToDateOnce)
{
    BuildOlderLayouts();
    // Added before the first start, so that the start finds a tenant without roles and has to give
    // it the eleven standard ones counted at the end.
    const int tenant = AddTenant("ALPHA");
    StartTwice();

    struct Case {
        const char* what;
        QString sql;
        int expected;
    };
    // A comparison with NULL is not true in SQL, so a twin column left empty lowers the first
    // count. The query on Status and ExpiryDate would fail if the columns were missing, so a
    // result of 2 shows that they exist and are still empty in both rows.
    const Case cases[] = {
        {"credit-note twins filled both ways",
         "SELECT COUNT(*) FROM tbl_CreditNote WHERE CustomerID = CustomerPartyID AND Amount = Total", 2},
        {"balance computed", "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-1' AND BalanceAmount = 70", 1},
        {"repair columns added", "SELECT COUNT(*) FROM tbl_CreditNote WHERE Status IS NULL AND ExpiryDate IS NULL", 2},
        {"movement dates filled", "SELECT COUNT(*) FROM tbl_StockLedger WHERE MovementDate IS NOT NULL", 2},
        {"invoice numbers", "SELECT COUNT(*) FROM tbl_SalesInvoice WHERE InvoiceNumber = 'INV-1' AND GrandTotal = 200", 1},
        {"root seeded again", "SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuKey = 'INV_ROOT' AND MenuCaption = 'Inventory'", 1},
        {"lost entry under its root",
         "SELECT COUNT(*) FROM tbl_SystemMenu c JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID "
         "WHERE c.MenuKey = 'INV_MGR_VARIANT' AND p.MenuKey = 'INV_ROOT'",
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.sql), c.expected) << c.what;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ?", {tenant}), 11);
}

TEST_F(RunOnceTest, OlderDatabasesGetTheReportKeyAndTheStaffScreensOfTheirStatementEntries)
{
    // As an earlier release left them: no report key in the catalogue or any role, and the
    // staff entries on the portal's own screens.
    const int tenant = AddTenant("ALPHA");
    const auto addRole = [tenant](const char* name) {
        return static_cast<int>(gConn.InsertReturningId("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)",
                                                        {tenant, name}, "RoleID"));
    };
    // Both roles exist before the batch runs, so the key has to reach roles already in the table
    // and not just newly created ones.
    const int admin = addRole("Administrator");
    const int cashier = addRole("Cashier");
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'REPORTS_VIEW'"));
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_ActionKey WHERE ActionKey = 'REPORTS_VIEW'"));
    // The form names are in capitals in one entry and in mixed case in the other; both spellings
    // have to be recognised as the portal's screen.
    const std::pair<const char*, const char*> portalForms[] = {
        {"SAL_PARTYSTMT", "FRMPARTYSTATEMENT"}, {"PURCH_SUPP_STMT", "frmPartyStatement"}, {"SAL_PARTYPAY", "FRMPARTYPAYMENT"}};
    for (const auto& [key, form] : portalForms)
        ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET FormName = ? WHERE MenuKey = ?", {form, key}));
    const QString granted = "SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                            "AND ActionKey = 'REPORTS_VIEW' AND IsAllowed = 1";
    const QString form = "SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = ?";

    // An older version in the fingerprint, as an upgraded database would have it, makes the batch
    // run.
    SetKey(kFingerprint, "5.24.66");
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'REPORTS_VIEW' AND IsActive = 1"), 1);
    EXPECT_EQ(Count(granted, {tenant, admin}), 1);
    EXPECT_EQ(Count(granted, {tenant, cashier}), 0) << "only the administrator holds every key";
    EXPECT_EQ(Text(form, {"SAL_PARTYSTMT"}), "CUSTOMER_STMT");
    EXPECT_EQ(Text(form, {"PURCH_SUPP_STMT"}), "SUPPLIER_STMT");
    EXPECT_EQ(Text(form, {"SAL_PARTYPAY"}), "FRMRECEIPT");
    EXPECT_EQ(Text(form, {"PARTY_STATEMENT"}), "frmPartyStatement") << "the portal's own entry keeps its screen";

    // An entry an administrator pointed elsewhere since stays so.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET FormName = 'FRMLEDGERSTATEMENT' WHERE MenuKey = 'SAL_PARTYSTMT'"));
    // The batch is made to run a second time. It replaces the portal's form names alone, so
    // FRMLEDGERSTATEMENT stays, and the administrator's key is still granted by a single row.
    mdlRunOnce::ClearV524OpsFingerprint();
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(Text(form, {"SAL_PARTYSTMT"}), "FRMLEDGERSTATEMENT");
    EXPECT_EQ(Count(granted, {tenant, admin}), 1);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// A tenant signed up before the documents read its settings gets the name, owner, phone and
// e-mail it signed up with; a value the tenant set stays.
TEST_F(RunOnceTest, TheBatchGivesEveryTenantItsCompanySettingsWhereEmpty)
{
    const int signedUp = AddTenant(QStringLiteral("SHOP"));
    const int own = AddTenant(QStringLiteral("OWN"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_Tenant SET TenantName = 'Corner Shop & Cafe', OwnerName = 'ANN', "
                              "Phone = '0771', Email = 'ann@shop.test' WHERE TenantID IN (?, ?)",
                              {signedUp, own}));
    // A row that exists but holds no text must be filled like a missing one, so the check cannot
    // be for the row alone.
    SetKey(QStringLiteral("COMPANY_NAME"), QString(), signedUp);
    SetKey(QStringLiteral("COMPANY_NAME"), QStringLiteral("Own Trading Name"), own);
    mdlRunOnce::ClearV524OpsFingerprint();
    mdlRunOnce::RunV524Operations();
    const auto company = [](int tenant) {
        QStringList values;
        for (const char* key : {"COMPANY_NAME", "OWNER_NAME", "OWNER_PHONE", "OWNER_EMAIL"})
            values << SystemKey(QString::fromLatin1(key), tenant);
        return values;
    };
    EXPECT_EQ(company(signedUp), (QStringList{"Corner Shop & Cafe", "ANN", "0771", "ann@shop.test"}));
    // Filling goes setting by setting: the tenant's own trading name stays while the three
    // settings it never made are taken from its tenant row.
    EXPECT_EQ(company(own), (QStringList{"Own Trading Name", "ANN", "0771", "ann@shop.test"}));
}
