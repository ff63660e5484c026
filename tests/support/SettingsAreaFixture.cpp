/*
 * Backs the settings tests with logins written straight into the session globals and rows written
 * through gConn. SetUpTestSuite runs once, before the first test object is built, and SetUp before
 * each test. Both sign-ins only change global state, so the last one called is in force.
 */
#include "SettingsAreaFixture.h"
#include "TestDatabases.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

void SettingsAreaTest::SetUpTestSuite()
{
    const db::ConnectionSettings probe = TestDatabases::NewDatabaseSettings();
    QString error;
    if (TestDatabases::CreateFromTemplate(probe, &error))
        TestDatabases::Drop(probe);
}

void SettingsAreaTest::SetUp()
{
    DbTest::SetUp();
    mdlPermission::ClearActionPermissions();
}

void SettingsAreaTest::SignInTenant(int branchId, const QStringList& actionKeys)
{
    gTenantID = kTenant;
    gBranchID = branchId;
    gUserID = kUser;
    gRoleID = kRole;
    gLoginScope = QStringLiteral("TENANT");
    // Old grants of the role go first, so a second sign-in within one test replaces the rights
    // instead of adding to them.
    Exec("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?", {kTenant, kRole});
    for (const QString& key : actionKeys)
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
             {kTenant, kRole, key});
    mdlPermission::ClearActionPermissions();
}

void SettingsAreaTest::SignInSuper()
{
    ClearSession();
    gLoginScope = QStringLiteral("SUPER");
}

int SettingsAreaTest::AddBranch(const QString& name, int tenantId)
{
    return Insert("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, ?, 1)", {tenantId, name}, "BranchID");
}

int SettingsAreaTest::AddUser(const QString& username, int tenantId)
{
    return Insert("INSERT INTO tbl_User (TenantID, Username, IsActive) VALUES (?, ?, 1)", {tenantId, username}, "UserID");
}

int SettingsAreaTest::Insert(const QString& sql, const QVariantList& params, const QString& keyColumn)
{
    QString error;
    const qint64 id = gConn.InsertReturningId(sql, params, keyColumn, &error);
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a failure the
    // test goes on and the caller gets the id as it came back.
    EXPECT_GT(id, 0) << error.toStdString();
    return static_cast<int>(id);
}

void SettingsAreaTest::Exec(const QString& sql, const QVariantList& params)
{
    QString error;
    EXPECT_TRUE(gConn.Execute(sql, params, &error)) << error.toStdString();
}
