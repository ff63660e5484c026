// Village Care collections over 5,000 families with 120,000 charges (two years of months).
// Budgets: generation and its preview under 0.5 s on SQLite and within 2 times the raw
// engine; the pending list and the report under 300 ms and within 1.5 times; posting a
// collection at a flat cost, the 10,000th within 1.2 times the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCChargeGeneration.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "villagecare/mdlVCCollectionPosting.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kFamilies = 5000;
constexpr int kMonths = 24; // 2023 and 2024
int g_method = 0;

using BenchSupport::Exec;

bool Fill()
{
    const QString numbers = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    g_method = BenchSupport::AddCashMethod();
    // Every third charge open, every fifth partly paid, the rest paid.
    const bool made =
        g_method > 0
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) ") + numbers
                    + QStringLiteral("SELECT 1, 'AREA ' || i, 1 FROM n"),
                {20})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, AreaID, MonthlyCharge, "
                               "IsExempt, Status, IsCancelled) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'T' || (100000 + i), 'FAMILY ' || i, 1 + i % 20, "
                                     "CASE WHEN i % 4 = 0 THEN 750 ELSE 0 END, CASE WHEN i % 97 = 0 THEN 1 ELSE 0 END, "
                                     "'ACTIVE', 0 FROM n"),
                {kFamilies})
        && Exec(QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, "
                               "AmountDue, AmountPaid, Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1 + (i - 1) % %1, 2023 + ((i - 1) / %1) / 12, 1 + ((i - 1) / %1) % 12, "
                                     "'2023-01-10', 500, CASE WHEN i % 3 = 0 THEN 0 WHEN i % 5 = 0 THEN 200 ELSE 500 END, "
                                     "CASE WHEN i % 3 = 0 THEN 'PENDING' WHEN i % 5 = 0 THEN 'PARTIAL' ELSE 'PAID' END "
                                     "FROM n")
                          .arg(kFamilies),
                {kFamilies * kMonths});
    if (!made || !tx.Commit())
        return false;
    return BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER");
}

const mdlVCChargeGeneration::Period kNewPeriod{2030, 1, 0, {}};

// One period for every family, taken away again so each run writes all 5,000 rows.
void BM_GenerateCharges(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the generation failed", [] {
        QString message;
        return mdlVCChargeGeneration::GenerateMonthlyCharges(kNewPeriod, &message) > 0
            && Exec(QStringLiteral("DELETE FROM tbl_VC_ChargeSchedule WHERE TenantID = 1 AND PeriodYear = 2030"));
    });
}
BENCHMARK(BM_GenerateCharges)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row of what each of the 5,000 families would be charged: the program's own work, shown apart.
void BM_PreviewCharges(benchmark::State& state)
{
    Prepare();
    RawEngine::CompareOwnWork(state, "the preview failed", [] {
        mdlVCChargeGeneration::Preview preview;
        QString message;
        const bool ok = mdlVCChargeGeneration::PreviewCharges({2024, 6, 0, {}}, &preview, &message);
        benchmark::DoNotOptimize(preview);
        return ok && preview.rows.size() == kFamilies;
    });
}
BENCHMARK(BM_PreviewCharges)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: every open charge; 1: one year and month; 2: one area, overdue only. The texts of its rows
// are the program's own work, shown apart.
void BM_PendingList(benchmark::State& state)
{
    Prepare();
    static const char* const labels[] = {"all", "2024-06", "area 5 overdue"};
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(labels[kind]);
    const mdlVCCollectionLists::PendingFilter filter{.areaId = kind == 2 ? 5 : 0,
                                                     .year = kind == 1 ? 2024 : 0,
                                                     .month = kind == 1 ? 6 : 0,
                                                     .overdueOnly = kind == 2};
    RawEngine::CompareOwnWork(state, "the pending list failed", [filter] {
        QList<mdlVCCollectionLists::ChargeRow> rows;
        QString message;
        const bool ok = mdlVCCollectionLists::LoadPendingList(filter, &rows, &message);
        benchmark::DoNotOptimize(rows);
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_PendingList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollectionReport(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the report failed", [] {
        QList<mdlVCCollectionLists::ReportRow> rows;
        QString message;
        const bool ok = mdlVCCollectionLists::LoadCollectionReport(2023, 2024, 0, &rows, &message);
        benchmark::DoNotOptimize(rows);
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_CollectionReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 collections in a row, two for each family one after the other, each paying into the family's
// oldest open months: the first and last thousand. The second of a pair often settles the month the first
// began and starts the next, so both thousands hold as many collections paying one charge and two.
void BM_TenThousandCollections(benchmark::State& state)
{
    Prepare();
    constexpr int kPostings = 10000;
    constexpr int kSample = 1000;
    const auto yes = [](const QString&, const QString&) { return true; };
    BenchSupport::TimeFirstAndLast(state, kPostings, kSample, "a collection was not posted", [&](int i) {
        QString message;
        return mdlVCCollectionPosting::PostCollection({.familyId = 1 + i / 2 % kFamilies,
                                                       .date = QDate(2025, 1, 5),
                                                       .methodId = g_method,
                                                       .amount = Currency::FromUnits(300)},
                                                      yes, &message)
            > 0;
    });
}
BENCHMARK(BM_TenThousandCollections)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
