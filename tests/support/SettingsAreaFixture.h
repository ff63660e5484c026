#pragma once
// Sign-ins and rows the tests of the settings area (settings, number series, audit log,
// currencies) share: a tenant login with a chosen set of rights, branches and users.
#include "DbFixture.h"
#include <QStringList>
#include <QVariantList>

class SettingsAreaTest : public DbTest {
protected:
    static constexpr int kTenant = 7;
    static constexpr int kRole = 3;
    static constexpr int kUser = 5;

    // Makes the template database before any test's message recorder exists: the
    // recorder the template's initialisation uses would otherwise uninstall the test's.
    static void SetUpTestSuite();
    void SetUp() override;

    // A tenant login of kTenant / kRole / kUser in `branchId` allowed `actionKeys` only.
    void SignInTenant(int branchId, const QStringList& actionKeys);
    // The system administrator (tenant 0, every right).
    void SignInSuper();

    // New rows; each returns its id.
    static int AddBranch(const QString& name, int tenantId = kTenant);
    static int AddUser(const QString& username, int tenantId = kTenant);
    static int Insert(const QString& sql, const QVariantList& params, const QString& keyColumn);
    static void Exec(const QString& sql, const QVariantList& params = {});
};
