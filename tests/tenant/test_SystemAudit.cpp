/*
 * Checks how a system administrator switches tenants off and on, and what the installation-wide
 * audit log records about it. Each test starts in the administrator's session and swaps the
 * session globals when it needs a tenant user or nobody signed in. Disabling only clears IsActive:
 * the tenant's rows stay, its users are refused at sign-in, and enabling lets them in again. Log
 * rows are read directly from the table and also through the loader, which serves the
 * administrator but not a tenant's user.
 */
#include "TenantFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlSystemAudit.h"
#include "services/mdlSettings.h"
#include "services/mdlSystemAuditLog.h"

namespace {

// Signs in the system administrator once the base fixture is ready, because DisableTenant and
// EnableTenant refuse other callers.
class SystemAuditTest : public TenantTest {
protected:
    void SetUp() override
    {
        TenantTest::SetUp();
        SignInSuper();
    }
};

} // namespace

TEST_F(SystemAuditTest, DisableAndEnableRecordEachSwitch)
{
    // The apostrophe checks that the name reaches the log unchanged.
    const int id = AddTenantRow(QStringLiteral("ONT"), QStringLiteral("O'Neil Traders"));
    QString error;
    // Disabling a tenant that is already disabled still succeeds and is logged again, hence the
    // two rows expected below.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(mdlSystemAudit::DisableTenant(id, &error)) << error.toStdString();
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?", {id}).toInt(), 0);
    auto rs = OpenRS("SELECT * FROM tbl_SystemAuditLog WHERE ActionType = 'DISABLE_TENANT' ORDER BY LogID");
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Text("TargetType"), "TENANT");
    EXPECT_EQ(rs->Int("TargetID"), id);
    EXPECT_EQ(rs->Text("TargetName"), "O'Neil Traders");
    EXPECT_EQ(rs->Text("ActorType"), "SUPER");
    EXPECT_EQ(rs->Int("AffectedRows"), 1);
    EXPECT_EQ(rs->Text("Description"), "Tenant disabled (soft delete): O'Neil Traders");

    EXPECT_TRUE(mdlSystemAudit::EnableTenant(id, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?", {id}).toInt(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = 'ENABLE_TENANT' AND "
                    "Description = 'Tenant re-enabled: O''Neil Traders'"),
              1);

    ClearSession(); // a writer with no scope
    // Writing to the log needs no signed-in user: with the session cleared the row is still
    // stored, with UNKNOWN as its actor type.
    mdlSystemAuditLog::WriteSystemAuditLog("PROBE", "TENANT", id, "x", "y", 0);
    EXPECT_EQ(ExecScalar("SELECT ActorType FROM tbl_SystemAuditLog WHERE ActionType = 'PROBE'").toString(), "UNKNOWN");
}

TEST_F(SystemAuditTest, RefusalsChangeNothing)
{
    // This tenant has a row but no name, and both switches treat it as not found.
    const int nameless = AddTenantRow(QStringLiteral("NONAME"), QString());
    // An ID of 0 is answered differently by the two calls: disabling reports an invalid ID, while
    // enabling reports a tenant that was not found.
    const struct {
        bool disable;
        int id;
        const char* error;
    } cases[] = {
        {true, 0, "Invalid tenant ID"},        {false, 0, "Tenant not found"},     {true, nameless, "Tenant not found"},
        {false, nameless, "Tenant not found"}, {true, 987654, "Tenant not found"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(c.disable ? mdlSystemAudit::DisableTenant(c.id, &error)
                               : mdlSystemAudit::EnableTenant(c.id, &error));
        EXPECT_EQ(error, c.error) << c.id;
    }
    SignInTenant(); // not the system administrator
    QString error;
    EXPECT_FALSE(mdlSystemAudit::DisableTenant(tenant, &error));
    EXPECT_EQ(error, "Edit Permission Denied: only the system administrator changes this.");
    // Covers the refusals in the table as well as the permission one, since nothing in this test
    // may have written a log row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog"), 0);
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?", {tenant}).toInt(), 1);
}

TEST_F(SystemAuditTest, ADisabledTenantsUsersCannotSignIn)
{
    // Stores the hash of a known password, so the credentials are right in both attempts and only
    // the tenant's state can decide the outcome.
    Exec("UPDATE tbl_User SET Password = ? WHERE UserID = ?", {HashPassword(QStringLiteral("pass-123")), user});
    // A successful sign-in replaces the administrator's session, so the helper restores it before
    // returning. Without that, a later EnableTenant or DisableTenant would be refused. The result
    // is held in a local, so clearing the session does not affect it.
    const auto signIn = [] {
        const auto result = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "ADMIN1", "BOSS", "pass-123", 0});
        ClearSession();
        SignInSuper();
        return result;
    };
    QString error;
    ASSERT_TRUE(mdlSystemAudit::DisableTenant(tenant, &error)) << error.toStdString();
    const auto refused = signIn();
    EXPECT_FALSE(refused.ok);
    // The refusal names the tenant code and does not tell the user that the tenant is disabled.
    EXPECT_EQ(refused.status, "Invalid tenant code");
    EXPECT_EQ(TenantRows("tbl_User", tenant), 1); // all its data stays
    ASSERT_TRUE(mdlSystemAudit::EnableTenant(tenant, &error));
    EXPECT_TRUE(signIn().ok);
}

// The system administrator reads the installation's trail: who made, switched and changed what.
TEST_F(SystemAuditTest, TheSystemAuditLogNamesEachActAndItsActor)
{
    const int admin = ExecScalar("SELECT AdminID FROM tbl_SuperAdmin WHERE Username = 'admin'").toInt();
    ASSERT_GT(admin, 0);
    const int id = AddTenantRow(QStringLiteral("ONT"), QStringLiteral("O'Neil Traders"));
    QString error;
    ASSERT_TRUE(mdlSystemAudit::DisableTenant(id, &error)) << error.toStdString();
    ASSERT_TRUE(mdlSettings::SaveGlobalSettingValue(QStringLiteral("UPDATE_MANIFEST_URL"),
                                                    QStringLiteral("https://updates.example/manifest.json"), &error))
        << error.toStdString();
    // One row for the disabled tenant and one for the changed setting, both tied to the
    // administrator's own ID and not just to the SUPER type.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActorType = 'SUPER' AND ActorUserID = ?", {admin}),
              2);

    QList<mdlSystemAuditLog::SystemAuditRow> rows;
    const QDate today = QDate::currentDate();
    // Passing today as both ends still returns today's rows, so the range includes both dates.
    ASSERT_TRUE(mdlSystemAuditLog::LoadSystemAuditLog(today, today, &rows, &error)) << error.toStdString();
    ASSERT_GE(rows.size(), 2);
    // The loader returns the newest act first: the setting was changed after the tenant was
    // disabled, so it comes at index 0.
    EXPECT_EQ(rows.at(0).action, "GLOBAL_SETTING_CHANGED");
    EXPECT_EQ(rows.at(0).description,
              "Setting UPDATE_MANIFEST_URL changed from \"\" to \"https://updates.example/manifest.json\"");
    EXPECT_EQ(rows.at(0).actor, "admin (SUPER)");
    EXPECT_EQ(rows.at(1).action, "DISABLE_TENANT");
    EXPECT_EQ(rows.at(1).target, "TENANT O'Neil Traders");

    // A tenant's user reads none of it.
    ClearSession();
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = tenant;
    // The list still holds the administrator's rows at this point, so finding it empty afterwards
    // proves that a refused load clears it.
    EXPECT_FALSE(mdlSystemAuditLog::LoadSystemAuditLog(today, today, &rows, &error));
    EXPECT_TRUE(rows.isEmpty());
}
