// Budget against actual. Budget: a budget of 200 lines compared with a ledger of 1,000,000
// rows over 1,000 heads and four years within 1.5 times the same statements run straight
// on the engine.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "reports/mdlBudgetActual.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kHeads = 1000;   // heads of the ledger; the first kBudgeted have a line
constexpr int kBudgeted = 200;
constexpr int kRows = 1000000;
constexpr int kDays = 1460;    // the rows spread over four years from 2023-01-01

int g_budget = 0;

int InsertId(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

int Group(const QString& name, const QString& groupType)
{
    return InsertId(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) "
                                   "VALUES (1, ?, ?, 1)"),
                    {name, groupType}, QStringLiteral("AccountGroupID"));
}

// Heads "Bench 0001" ..., alternately income and expense; returns the first head's id.
int MakeHeads()
{
    const int income = Group(QStringLiteral("Bench Income"), QStringLiteral("INCOME"));
    const int expense = Group(QStringLiteral("Bench Expense"), QStringLiteral("EXPENSE"));
    int first = 0;
    for (int i = 1; i <= kHeads; ++i) {
        const int id = InsertId(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, "
                                               "IsActive) VALUES (1, ?, ?, 1)"),
                                {i % 2 ? income : expense, QStringLiteral("Bench %1").arg(i, 4, 10, QLatin1Char('0'))},
                                QStringLiteral("AccountHeadID"));
        if (i == 1)
            first = id;
    }
    return first;
}

// A budget of the year from 1 April 2024 with a line of 100.00 a month for the first
// kBudgeted heads.
bool MakeBudget(int firstHead)
{
    g_budget = InsertId(QStringLiteral("INSERT INTO tbl_Budget (TenantID, BudgetName, FiscalYear, StartDate, EndDate, "
                                       "Status) VALUES (1, 'BENCH', 'FY2024-25', '2024-04-01', '2025-03-31', 'DRAFT')"),
                        {}, QStringLiteral("BudgetID"));
    return g_budget > 0
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_BudgetLine (BudgetID, TenantID, AccountHeadID, Amount01, "
                                        "Amount02, Amount03, Amount04, Amount05, Amount06, Amount07, Amount08, "
                                        "Amount09, Amount10, Amount11, Amount12, AnnualTotal) "
                                        "SELECT ?, 1, AccountHeadID, 100, 100, 100, 100, 100, 100, 100, 100, 100, "
                                        "100, 100, 100, 1200 FROM tbl_AccountHead WHERE TenantID = 1 "
                                        "AND AccountHeadID >= ? AND AccountHeadID < ?"),
                         {g_budget, firstHead, firstHead + kBudgeted});
}

// A million rows of tenant 1 over the heads and four years, one a day per head in turn;
// then the statistics (and on PostgreSQL the visibility map) as a settled database has them.
bool FillLedger(int firstHead)
{
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString day = pg ? QStringLiteral("TIMESTAMP '2023-01-01 10:00:00' + (i % ?) * INTERVAL '1 day'")
                           : QStringLiteral("datetime('2023-01-01 10:00:00', '+' || (i % ?) || ' days')");
    return gConn.Execute(
               QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
                              "RefType, RefID, Narration, AddedBy) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "SELECT 1, 1, %1, ? + (i % ?), (i % 7) * 10, (i % 5) * 10, 'BENCH', i, 'Bench row', 1 "
                              "FROM n")
                   .arg(day),
               {kRows, kDays, firstHead, kHeads})
        && BenchSupport::DateLedgerRows()
        && gConn.Execute(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, [] {
        gTenantID = 1;
        const int firstHead = MakeHeads();
        return firstHead > 0 && MakeBudget(firstHead) && FillLedger(firstHead);
    });
}

// Argument: the as-at date's month after the year's start (3: June 2024; 15: past the year's end).
void BM_BudgetAgainstActual(benchmark::State& state)
{
    PrepareDatabase();
    const QDate asAt = QDate(2024, 4, 1).addMonths(static_cast<int>(state.range(0)) - 1).addDays(20);
    RawEngine::Compare(state, "LoadComparison failed", [asAt] {
        mdlBudgetActual::Comparison comparison;
        QString error;
        return mdlBudgetActual::LoadComparison(g_budget, asAt, &comparison, &error)
            && comparison.lines.size() == kBudgeted;
    });
}
BENCHMARK(BM_BudgetAgainstActual)->Arg(3)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
