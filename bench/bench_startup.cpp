// Start-up cost: the fast path on a current database against a bare open plus
// one query, the same on a database of ten years' books (3,000,000 ledger rows, nothing left
// for the start to complete), and a full initialisation of a new database.
#include "RawEngine.h"
#include "TestDatabases.h"
#include "shell/mdlInitDB.h"
#include <benchmark/benchmark.h>

namespace {

db::ConnectionSettings g_current;
bool g_prepared = false;
db::ConnectionSettings g_tenYears;
bool g_tenYearsPrepared = false;

constexpr int kTenYearsOfRows = 3000000;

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

// A start of the program on a current database, against the raw engine's replay of it.
void TimeStart(benchmark::State& state, const db::ConnectionSettings& database)
{
    TestDatabases::Use(database);
    RawEngine::Compare(
        state, "the start-up failed",
        [] {
            gConn.Close();
            mdlInitDB::InitDatabase();
            return gConn.IsOpen();
        },
        RawEngine::Connect::EachTime, database);
}

void BM_StartupFastPath(benchmark::State& state)
{
    PrepareCurrentDatabase();
    TimeStart(state, g_current);
}
BENCHMARK(BM_StartupFastPath)->Unit(benchmark::kMillisecond);

// A current database whose ledger holds ten years of rows, written as today's program writes
// them, and started once since.
void PrepareTenYearsDatabase()
{
    if (g_tenYearsPrepared)
        return;
    g_tenYearsPrepared = true;
    g_tenYears = TestDatabases::NewDatabaseSettings();
    TestDatabases::Use(g_tenYears);
    mdlInitDB::InitDatabase();
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString day = pg ? QStringLiteral("DATE '2017-01-01' + (i % 3650)")
                           : QStringLiteral("date('2017-01-01', '+' || (i % 3650) || ' days')");
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, "
                                      "PartyID, Debit, Credit, RefType, RefID, Narration, AddedBy) "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                      "SELECT 1, 1, %1, %1, 1 + i % 50, 0, CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END, "
                                      "CASE WHEN i % 2 = 1 THEN 10 ELSE 0 END, 'BENCH', i, 'Bench row', 1 FROM n")
                           .arg(day),
                       {kTenYearsOfRows})
        || !gConn.Execute(pg ? QStringLiteral("VACUUM ANALYZE tbl_Ledger") : QStringLiteral("ANALYZE")))
        qFatal("filling the ledger failed: %s", qPrintable(gConn.LastError()));
    mdlInitDB::InitDatabase(); // the rows written since the last start are gone over once
    gConn.Close();
}

void BM_StartupFastPathOfTenYears(benchmark::State& state)
{
    PrepareTenYearsDatabase();
    TimeStart(state, g_tenYears);
}
BENCHMARK(BM_StartupFastPathOfTenYears)->Unit(benchmark::kMillisecond);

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
        if (g_tenYearsPrepared)
            TestDatabases::Drop(g_tenYears);
    });
}
