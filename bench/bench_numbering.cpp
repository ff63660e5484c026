// Document numbers and audit rows: both are written on nearly every save. Budgets:
// at least 2,000 draws a second and under 0.5 ms per audit row on SQLite.
#include "RawEngine.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include <benchmark/benchmark.h>

namespace {

void PrepareDatabase()
{
    // A number names its branch where another holds its prefix: the draw reads the tenant's
    // branches, so the database is a new one made whole.
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised);
}

void BM_GetNextNumber(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::CompareRepeatable(state, "the draw failed", [] {
        return !mdlNumberSeries::GetNextNumber(QStringLiteral("RECEIPT"), 0).isEmpty();
    });
    state.counters["draws"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetNextNumber)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteAuditLog(benchmark::State& state)
{
    PrepareDatabase();
    int id = 0;
    RawEngine::CompareRepeatable(state, "the audit row was not written", [&id] {
        return RawEngine::RanClean([&id] {
            mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Receipt"), QStringLiteral("insert"), 0, ++id,
                                       QStringLiteral("Receipt saved: RCT-2025-00042"));
        });
    });
}
BENCHMARK(BM_WriteAuditLog)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
