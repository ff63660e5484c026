#pragma once
// A signed-in tenant user (scope TENANT, no rights until granted) on a fresh database,
// with small statement helpers for tests that insert their own rows.
#include "DbFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <memory>

class TenantSessionTest : public DbTest {
protected:
    static constexpr int kTenant = 7;
    static constexpr int kOtherTenant = 8;
    static constexpr int kBranch = 3;
    static constexpr int kUser = 5;
    static constexpr int kRole = 9;

    void SetUp() override
    {
        DbTest::SetUp();
        // Building the template database answers its own boxes and, leaving, unhooks
        // every recorder; hook this test's recorder in again.
        std::destroy_at(&msgs);
        std::construct_at(&msgs);
        gTenantID = kTenant;
        gBranchID = kBranch;
        gUserID = kUser;
        gRoleID = kRole;
        gLoginScope = QStringLiteral("TENANT");
        gUsername = QStringLiteral("Tester");
        mdlPermission::ClearActionPermissions();
    }

    static void Grant(const QString& actionKey)
    {
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
             {kTenant, kRole, actionKey});
    }

    static void Exec(const QString& sql, const QVariantList& params = {})
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(sql, params, &error)) << error.toStdString() << " in " << sql.toStdString();
    }

    static int Insert(const QString& sql, const QVariantList& params, const QString& key)
    {
        QString error;
        const qint64 id = gConn.InsertReturningId(sql, params, key, &error);
        EXPECT_GT(id, 0) << error.toStdString() << " in " << sql.toStdString();
        return static_cast<int>(id);
    }

    static QVariant Scalar(const QString& sql, const QVariantList& params = {}) { return ExecScalar(sql, params); }
};
