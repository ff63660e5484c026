/*
 * Exercises the layered lookup and the saving of settings against a test database, with rows
 * written by direct SQL and read back through the getters, or saved and then checked in the table.
 * The fixture sets the session globals that the settings calls depend on, and a test changes them
 * midway when it needs another tenant or scope. Save errors surface either in the recorded message
 * boxes or in an error argument, and the tests cover both routes. Injected statement failures are
 * armed immediately before the call they are meant to hit.
 */
#include "DbFixture.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"

using namespace mdlSettings;

namespace {

constexpr int kTenant = 4;
constexpr int kBranch = 11;
constexpr int kUser = 21;
const QString kKey = QStringLiteral("VORN_TEST_PRINT_SIZE");

class SettingsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to the session globals can undo the
        // values assigned below.
        DbTest::SetUp();
        gTenantID = kTenant;
        gBranchID = kBranch;
        gUserID = kUser;
        // A tenant user whose role may change the tenant's settings.
        gLoginScope = QStringLiteral("TENANT");
        gRoleID = 1;
        // The right must be in the table before LoadActionPermissions reads role 1, otherwise the
        // saves under TENANT scope would find no SETTINGS_EDIT.
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                  "VALUES (?, 1, 'SETTINGS_EDIT', 1)",
                                  {kTenant}));
        // Loaded once, so the statements the tests count are the saves' own.
        mdlPermission::LoadActionPermissions(gRoleID);
    }
    void TearDown() override
    {
        // Drops the rights loaded in SetUp, so the next test starts without them.
        mdlPermission::ClearActionPermissions();
        DbTest::TearDown();
    }

    // The helpers return void because ASSERT_TRUE needs it. A failed insert ends only the helper,
    // and the calling test goes on with a recorded failure.
    static void Define(const QString& key, const QVariant& defaultValue)
    {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SettingDefinition (SettingKey, SettingLabel, DefaultValue) VALUES (?, 'Test', ?)",
                                  {key, defaultValue}));
    }
    // Inserts directly, past the rights and encryption handling of the saves. A null branch makes
    // a tenant-level row, and tenant 0 with a null branch makes a global one.
    static void Store(int tenant, const QVariant& branch, const QString& key, const QVariant& value)
    {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, ?, ?, ?)",
                                  {tenant, branch, key, value}));
    }
    static void StoreForUser(const QString& key, const QVariant& value)
    {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) VALUES (?, ?, ?, ?)",
                                  {kTenant, kUser, key, value}));
    }
};

} // namespace

TEST_F(SettingsTest, EffectiveValueIsUserThenBranchThenTenantThenDefinition)
{
    struct Case {
        const char* name;
        QVariant user, branch, tenant, def;
        QString expected;
    };
    // A null QVariant means that no row is written, whereas "" writes a row with an empty value.
    // The lookup must pass over both.
    const QVariant none;
    const Case cases[] = {
        {"all levels", "USER", "BRANCH", "TENANT", "A4", "USER"},
        {"empty user value", "", "BRANCH", "TENANT", "A4", "BRANCH"},
        {"no user, no branch", none, none, "80MM", "A4", "80MM"},
        {"empty tenant value", none, none, "", "A4", "A4"},
        {"definition only", none, none, none, "A4", "A4"},
        {"nothing at all", none, none, none, none, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own key, the base name plus 1 to 6, so rows left by earlier cases
        // cannot answer for it.
        const QString key = kKey + QString::number(++n);
        if (!c.user.isNull())
            StoreForUser(key, c.user);
        if (!c.branch.isNull())
            Store(kTenant, kBranch, key, c.branch);
        if (!c.tenant.isNull())
            Store(kTenant, none, key, c.tenant);
        if (!c.def.isNull())
            Define(key, c.def);
        Store(0, none, key, "GLOBAL"); // global rows are no level of this lookup
        EXPECT_EQ(GetEffectiveSetting(key, kUser, kBranch), c.expected) << c.name;
    }
}

// User 0 falls to the branch row, and user -1 with branch 0 falls to the tenant row. Branch 12 has
// no row, but the user value is found before that matters.
TEST_F(SettingsTest, LevelsOfZeroOrLessAreSkipped)
{
    StoreForUser(kKey, "USER");
    Store(kTenant, kBranch, kKey, "BRANCH");
    Store(kTenant, QVariant(), kKey, "TENANT");
    EXPECT_EQ(GetEffectiveSetting(kKey, 0, kBranch), "BRANCH");
    EXPECT_EQ(GetEffectiveSetting(kKey, -1, 0), "TENANT");
    EXPECT_EQ(GetEffectiveSetting(kKey, kUser, kBranch + 1), "USER");
}

TEST_F(SettingsTest, GetSettingReadsOneLevelThenTheDefinition)
{
    Define(kKey, "A4");
    Store(kTenant, QVariant(), kKey, "");
    EXPECT_EQ(GetSetting(kKey, 0), "");           // an empty row is a value
    EXPECT_EQ(GetSetting(kKey, kBranch), "A4");   // no branch row: the definition, not the tenant row
    // The same empty tenant row that GetSetting returns as a value is skipped here, so the
    // definition answers.
    EXPECT_EQ(GetEffectiveSetting(kKey, 0, 0), "A4");
    EXPECT_EQ(GetSetting("VORN_TEST_UNKNOWN", 0), "");
    EXPECT_EQ(GetGlobalSetting(kKey), "");        // the definition is no global value
    EXPECT_EQ(GetSettingDefault(kKey), "A4");
}

TEST_F(SettingsTest, TenantAndGlobalGettersReadTheirOwnRows)
{
    Store(kTenant + 1, QVariant(), kKey, "OTHER");
    Store(0, QVariant(), kKey, "GLOBAL");
    // The tenant comes from the argument, not the session: 5 is read while gTenantID is 4. Tenant
    // 4 has no row and yields an empty text, without falling back to GLOBAL.
    EXPECT_EQ(GetTenantSetting(kKey, kTenant + 1), "OTHER");
    EXPECT_EQ(GetTenantSetting(kKey, kTenant), "");
    EXPECT_EQ(GetGlobalSetting(kKey), "GLOBAL");
    gTenantID = 0; // the system administrator works on the global rows
    EXPECT_EQ(GetSetting(kKey, 0), "GLOBAL");
}

TEST_F(SettingsTest, SavingTwiceKeepsOneRowAndTheExactText)
{
    // The quotes, percent sign and two trailing spaces would expose a save that spliced the text
    // into SQL or trimmed it.
    const QString value = QStringLiteral("O'Brien & 100% \"quoted\"  ");
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Branch (BranchID, TenantID, BranchName, IsActive) VALUES (?, ?, 'MAIN', 1)",
                              {kBranch, kTenant}));
    SaveSettingValue(kKey, "first", 0);
    SaveSettingValue(kKey, value, 0);
    SaveSettingValue(kKey, "branch", kBranch);
    gLoginScope = QStringLiteral("SUPER");
    SaveGlobalSettingValue(kKey, "global");
    SaveGlobalSettingValue(kKey, "global2");
    // Five saves leave three rows, one each for tenant, branch and global, because the second save
    // at a level updates the first one's row.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_SystemSettings WHERE SettingKey = ?", {kKey}).toInt(), 3);
    EXPECT_EQ(GetSetting(kKey, 0), value);
    EXPECT_EQ(GetSetting(kKey, kBranch), "branch");
    EXPECT_EQ(GetGlobalSetting(kKey), "global2");
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(SettingsTest, FailuresAreSilentForGettersAndShownForSaves)
{
    Store(kTenant, QVariant(), kKey, "TENANT");
    // The count starts at the next statement, so 1 hits the getter's read. It returns an empty
    // text although TENANT is stored, and adds no message to the list checked below.
    gConn.FailNthStatement(1);
    EXPECT_EQ(GetSetting(kKey, 0), "");
    gConn.FailNthStatement(1);
    SaveSettingValue(kKey, "x", 0);
    // The first statement of the global save passes and the second fails. Setting the scope in
    // between runs no statement, so it does not use up the count.
    gConn.FailNthStatement(2);
    gLoginScope = QStringLiteral("SUPER");
    SaveGlobalSettingValue(kKey, "x");
    EXPECT_EQ(msgs.texts, (QStringList{"SaveSettingValue Error: Injected failure",
                                       "SaveGlobalSettingValue Error: Injected failure"}));
    // Neither failed save changed the row, and the injected failure does not carry over to this
    // read.
    EXPECT_EQ(GetSetting(kKey, 0), "TENANT");
}

TEST_F(SettingsTest, GlobalValuesNeedTheSuperScope)
{
    Store(0, QVariant(), kKey, "GLOBAL");
    for (const char* scope : {"TENANT", "PARTY", ""}) {
        SCOPED_TRACE(scope);
        gLoginScope = QString::fromLatin1(scope);
        // Cleared on each pass, since the comparison below expects exactly one box. The second
        // save passes an error argument and gets the same text there.
        msgs.Clear();
        EXPECT_FALSE(SaveGlobalSettingValue(kKey, "changed"));
        EXPECT_EQ(msgs.texts, QStringList{mdlPermission::SuperScopeDeniedText(mdlPermission::Right::Edit)});
        QString error;
        // A key without a row is tried as well, so that adding is refused like changing.
        EXPECT_FALSE(SaveGlobalSettingValue(kKey + "_NEW", "added", &error));
        EXPECT_EQ(error, mdlPermission::SuperScopeDeniedText(mdlPermission::Right::Edit));
    }
    EXPECT_EQ(GetGlobalSetting(kKey), "GLOBAL");
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_SystemSettings WHERE SettingKey = ?", {kKey + "_NEW"}).toInt(), 0);
}

// The size is given in lower case and still finds the upper-case key. No branch is passed, so the
// branch row has to be matched through the session.
TEST_F(SettingsTest, PrinterOfAPaperSizeFollowsTheEffectiveValue)
{
    Store(kTenant, kBranch, "PRINTER_NAME_80MM", "Counter printer");
    EXPECT_EQ(GetPrinterNameSetting("80mm"), "Counter printer");
}

// One key is marked secret by its PASSWORD definition and has no row yet, the other by the
// IsEncrypted flag on an existing row. The third has neither mark and must stay readable as saved.
TEST_F(SettingsTest, SecretsAreStoredProtected)
{
    const QString apiKey = kKey + "_API_KEY";
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SettingDefinition (SettingKey, SettingLabel, InputType) VALUES (?, 'Key', 'PASSWORD')",
                              {apiKey}));
    const QString smtp = kKey + "_SMTP";
    Store(0, QVariant(), smtp, "");
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemSettings SET IsEncrypted = 1 WHERE SettingKey = ?", {smtp}));

    EXPECT_TRUE(SaveSettingValue(apiKey, "k3y", 0));
    gLoginScope = QStringLiteral("SUPER");
    EXPECT_TRUE(SaveGlobalSettingValue(smtp, "pa55"));
    EXPECT_TRUE(SaveSettingValue(kKey, "plain", 0));
    for (const auto& [key, plain] : {std::pair{apiKey, QString("k3y")}, std::pair{smtp, QString("pa55")}}) {
        // The getters hand back the stored, protected text, so a caller has to unprotect it to get
        // the plain value.
        const QString stored = key == smtp ? GetGlobalSetting(key) : GetSetting(key, 0);
        EXPECT_TRUE(SecretBox::IsProtected(stored)) << key.toStdString();
        QString clear;
        ASSERT_TRUE(SecretBox::Unprotect(stored, &clear));
        EXPECT_EQ(clear, plain);
        EXPECT_EQ(ExecScalar("SELECT IsEncrypted FROM tbl_SystemSettings WHERE SettingKey = ?", {key}).toInt(), 1);
    }
    EXPECT_EQ(GetSetting(kKey, 0), "plain");
}

TEST_F(SettingsTest, ASaveWithAnErrorArgumentReportsInsteadOfShowing)
{
    QString error;
    gConn.FailNthStatement(1);
    EXPECT_FALSE(SaveSettingValue(kKey, "x", 0, &error));
    // The error argument receives the bare text, without the "SaveSettingValue Error: " prefix
    // that the box carries.
    EXPECT_EQ(error, "Injected failure");
    EXPECT_TRUE(msgs.texts.isEmpty());
}
