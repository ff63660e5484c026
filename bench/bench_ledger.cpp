// Ledger posting and balances. Budgets: PostLedger at least 20,000 rows a second inside
// one transaction, and GetAccountBalance under 5 ms on a ledger of 1,000,000 rows over
// 1,000 accounts, on SQLite.
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlVoucherTables.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kAccounts = 1000;
constexpr int kRows = 1000000;
constexpr int kBatch = 1000; // rows posted per transaction

// The period lock's table too: every posting reads it. The heads 1..kAccounts are tenant 1's,
// as every posting checks.
bool CreateLedger()
{
    return db::EnsureTables(mdlAccountsTravelTables::Tables()) && db::EnsureTables(mdlVoucherTables::Tables())
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_AccountHead (AccountHeadID, TenantID, AccountName, IsActive) "
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                        "SELECT i, 1, 'Bench head', 1 FROM n"),
                         {kAccounts});
}

// A million rows of tenant 1 spread evenly over the accounts 1..kAccounts, made once.
void FillLedger()
{
    static const bool filled = gConn.Execute(
        QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, "
                       "RefID, Narration, AddedBy) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "SELECT 1, 1, '2024-01-01 10:00:00', 1 + (i % ?), (i % 7) * 10, (i % 5) * 10, 'BENCH', i, "
                       "'Bench row', 1 FROM n"),
        {kRows, kAccounts});
    if (!filled)
        qFatal("filling the ledger failed: %s", qPrintable(gConn.LastError()));
    static const bool dated = BenchSupport::DateLedgerRows();
    if (!dated)
        qFatal("dating the ledger failed: %s", qPrintable(gConn.LastError()));
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, CreateLedger);
}

// Arguments: the ledger (0 fresh, 1 a million rows) and how many accounts the rows of one
// transaction spread over (a run of documents touches few; the worst case all of them).
void BM_PostLedger(benchmark::State& state)
{
    PrepareDatabase();
    if (state.range(0) == 1)
        FillLedger();
    const int accounts = static_cast<int>(state.range(1));
    const QDateTime when(QDate(2024, 6, 1), QTime(12, 0));
    int ref = 0;
    RawEngine::CompareRepeatable(state, "PostLedger failed", [&] {
        db::Transaction tx(gConn);
        ++ref;
        for (int i = 0; i < kBatch; ++i) {
            const int account = 1 + (ref * accounts + i % accounts) % kAccounts;
            if (!mdlLedger::PostLedger(when, account, Currency::FromUnits(i), {}, QStringLiteral("BENCHPOST"), ref,
                                       QStringLiteral("Receipt : RCT-00042")))
                return false;
        }
        return tx.Commit();
    });
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostLedger)
    ->Args({0, kAccounts})
    ->Args({1, kAccounts})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GetAccountBalance(benchmark::State& state)
{
    PrepareDatabase();
    FillLedger();
    int account = 0;
    RawEngine::CompareWandering(state, "GetAccountBalance failed", [&account] {
        account = account * 7 % kAccounts + 1; // wander over the accounts
        return RawEngine::RanClean([account] { benchmark::DoNotOptimize(mdlLedger::GetAccountBalance(account)); });
    });
}
BENCHMARK(BM_GetAccountBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
