// The permission test from the loaded cache (the path of nearly every form load and
// command) against the database path that the cache spares.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "schema/mdlSecurityTables.h"
#include "services/mdlPermission.h"
#include <benchmark/benchmark.h>

namespace {

// Measures one permission check in two ways: answered from memory, and answered by a query. Both
// benchmarks use the same 200 keys of one role, of which the odd-numbered are allowed. The first
// loads the cache and arms a statement failure to prove that the database stays untouched; the
// second clears the cache so that the check has to query.
constexpr int kTenant = 1;
constexpr int kRole = 2;
constexpr int kKeys = 200;

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, [] {
        if (!db::EnsureTables(mdlSecurityTables::Tables()))
            return false;
        db::Transaction tx(gConn);
        for (int i = 0; i < kKeys; ++i)
            gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                         "VALUES (?, ?, ?, ?)"),
                          {kTenant, kRole, QStringLiteral("MODULE%1_VIEW").arg(i), i % 2});
        return tx.Commit();
    });
    gRoleID = kRole;
}

void BM_IsActionAllowedFromCache(benchmark::State& state)
{
    PrepareDatabase();
    mdlPermission::LoadActionPermissions(gRoleID);
    // MODULE11 is allowed (11 % 2 is 1) and MODULE10 refused. The mixed case also requires the
    // look-up to ignore case, as the key is stored in capitals.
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
    // This probe is meant to fail on the failure armed above. Success is read as a sign that a
    // statement in the loop had already used it up.
    if (gConn.Execute(QStringLiteral("SELECT 1")))
        state.SkipWithError("the cache path touched the database");
    gConn.FailNthStatement(0);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_IsActionAllowedFromCache)->Unit(benchmark::kNanosecond);

void BM_IsActionAllowedFromDatabase(benchmark::State& state)
{
    PrepareDatabase();
    // Without this, a cache loaded by the benchmark above would answer and no query would be
    // timed.
    mdlPermission::ClearActionPermissions();
    RawEngine::Compare(state, "wrong answer from the database",
                       [] { return mdlPermission::IsActionAllowed(QStringLiteral("MODULE11_VIEW")); });
}
BENCHMARK(BM_IsActionAllowedFromDatabase)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
