// The permission test from the loaded cache (the path of nearly every form load and
// command) against the database path that the cache spares.
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "admin/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSecurityTables.h"
#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTenant = 1;
constexpr int kRole = 2;
constexpr int kKeys = 200;

db::ConnectionSettings g_db;
bool g_prepared = false;

bool PrepareDatabase()
{
    if (g_prepared)
        return gConn.IsOpen();
    g_prepared = true;
    g_db = TestDatabases::NewDatabaseSettings();
    QString error;
    if (!TestDatabases::CreateEmpty(g_db, &error))
        return false;
    TestDatabases::Use(g_db);
    if (!gConn.Open(g_db, &error) || !db::EnsureTables(mdlSecurityTables::Tables()))
        return false;
    db::Transaction tx(gConn);
    for (int i = 0; i < kKeys; ++i)
        gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, ?)"),
                      {kTenant, kRole, QStringLiteral("MODULE%1_VIEW").arg(i), i % 2});
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = kTenant;
    gRoleID = kRole;
    return tx.Commit();
}

void BM_IsActionAllowedFromCache(benchmark::State& state)
{
    if (!PrepareDatabase()) {
        state.SkipWithError("the database could not be prepared");
        return;
    }
    mdlPermission::LoadActionPermissions(gRoleID);
    const QString allowed = QStringLiteral("Module11_View");
    const QString refused = QStringLiteral("MODULE10_VIEW");
    gConn.FailNthStatement(1); // any statement from here on would fail
    if (!mdlPermission::IsActionAllowed(allowed) || mdlPermission::IsActionAllowed(refused)) {
        state.SkipWithError("wrong answers from the cache");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mdlPermission::IsActionAllowed(allowed));
        benchmark::DoNotOptimize(mdlPermission::IsActionAllowed(refused));
    }
    if (gConn.Execute(QStringLiteral("SELECT 1")))
        state.SkipWithError("the cache path touched the database");
    gConn.FailNthStatement(0);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_IsActionAllowedFromCache)->Unit(benchmark::kNanosecond);

void BM_IsActionAllowedFromDatabase(benchmark::State& state)
{
    if (!PrepareDatabase()) {
        state.SkipWithError("the database could not be prepared");
        return;
    }
    mdlPermission::ClearActionPermissions();
    const QString allowed = QStringLiteral("MODULE11_VIEW");
    if (!mdlPermission::IsActionAllowed(allowed)) {
        state.SkipWithError("wrong answer from the database");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlPermission::IsActionAllowed(allowed));
}
BENCHMARK(BM_IsActionAllowedFromDatabase)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VORN"));
    MsgBoxRecorder quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_prepared)
        TestDatabases::Drop(g_db);
    return 0;
}
