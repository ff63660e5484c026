// Start-up cost: the fast path on a current database against a bare open plus
// one query, and a full initialisation of a new database.
#include "RawEngine.h"
#include "TestDatabases.h"
#include "shell/mdlInitDB.h"
#include <benchmark/benchmark.h>

namespace {

db::ConnectionSettings g_current;
bool g_prepared = false;

void PrepareCurrentDatabase()
{
    if (g_prepared)
        return;
    g_prepared = true;
    g_current = TestDatabases::NewDatabaseSettings();
    TestDatabases::Use(g_current);
    mdlInitDB::InitDatabase();
    gConn.Close();
}

void BM_BareOpenAndOneQuery(benchmark::State& state)
{
    PrepareCurrentDatabase();
    for (auto _ : state) {
        db::Connection conn;
        // One real query: the first statement on a connection also loads the schema.
        if (!conn.Open(g_current)
            || !conn.Query(QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = ?"),
                           {QStringLiteral("SCHEMA_VERSION")})) {
            state.SkipWithError("the database could not be opened");
            break;
        }
    }
}
BENCHMARK(BM_BareOpenAndOneQuery)->Unit(benchmark::kMillisecond);

void BM_StartupFastPath(benchmark::State& state)
{
    PrepareCurrentDatabase();
    TestDatabases::Use(g_current);
    RawEngine::Compare(
        state, "the start-up failed",
        [] {
            gConn.Close();
            mdlInitDB::InitDatabase();
            return gConn.IsOpen();
        },
        RawEngine::Connect::EachTime, g_current);
}
BENCHMARK(BM_StartupFastPath)->Unit(benchmark::kMillisecond);

void BM_FullInitialisationOfNewDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const db::ConnectionSettings fresh = TestDatabases::NewDatabaseSettings();
        TestDatabases::Use(fresh);
        state.ResumeTiming();
        mdlInitDB::InitDatabase();
        state.PauseTiming();
        TestDatabases::Drop(fresh);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullInitialisationOfNewDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv, [] {
        if (g_prepared)
            TestDatabases::Drop(g_current);
    });
}
