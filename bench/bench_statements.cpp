// The financial statements over a ledger of 1,000,000 rows (1,000 heads of the five natures,
// 200 of them party heads, four years of days). Budgets: the trial balance, the ledger
// statement and the balance sheet each under 0.5 s on SQLite, and within 1.5x of the same
// statements run directly on the engine, on both engines. The printed trial balance and balance
// sheet (the statement read and laid out for its template) hold to the same 1.5x.
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "print/mdlBalanceSheetPrintData.h"
#include "print/mdlTrialBalancePrintData.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlReportQuery.h"
#include "reports/mdlTrialBalance.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlKeptSumTriggers.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlSecurityTables.h"
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

constexpr int kHeads = 1000;
constexpr int kParties = 200; // heads 1..kParties belong to parties
constexpr int kRows = 1000000;
constexpr int kDays = 1461; // 2021-01-01 .. 2024-12-31

bool Run(const QString& sql, const QVariantList& params = {})
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    qWarning("%s: %s", qPrintable(sql.left(60)), qPrintable(error));
    return false;
}

// Made once, in bulk: groups 1..5 (one per nature), the heads spread over them, the parties and
// the rows, then the planner's statistics.
bool BuildLedger()
{
    // The tenant's row and the settings: the printed statements name the company.
    if (!db::EnsureTables(mdlAccountsTravelTables::Tables()) || !db::EnsureTables(mdlSecurityTables::Tables())
        || !db::EnsureTables(mdlMenuSettingsTables::Tables())
        || !Run(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Bench', 'BENCH', 1)")))
        return false;
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString day = pg ? QStringLiteral("TIMESTAMP '2021-01-01 09:00:00' + (i % %1) * INTERVAL '1 day' "
                                            "+ (i % 600) * INTERVAL '1 minute'")
                           : QStringLiteral("datetime('2021-01-01 09:00:00', '+' || (i % %1) || ' days', "
                                            "'+' || (i % 600) || ' minutes')");
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    db::Transaction tx(gConn);
    const bool made =
        Run(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES "
                           "(1, 'Assets', 'ASSET', 1), (1, 'Liabilities', 'LIABILITY', 1), (1, 'Capital', 'EQUITY', 1), "
                           "(1, 'Income', 'INCOME', 1), (1, 'Expenses', 'EXPENSE', 1)"))
        && Run(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, "
                              "OpeningBalance, OpeningType, IsActive) ")
                   + numbers + QStringLiteral("SELECT 1, 1 + (i % 5), 'H' || i, 'Head ' || i, 0, 'DR', 1 FROM n"),
               {kHeads})
        && Run(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, PartyType, AccountHeadID, IsCustomer, "
                              "IsActive) ")
                   + numbers + QStringLiteral("SELECT 1, 'Party ' || i, 'CUSTOMER', i, 1, 1 FROM n"),
               {kParties})
        && Run(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
                              "RefType, RefID, Narration, AddedBy) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1, %1, 1 + (i % %2), CASE WHEN i % 2 = 0 THEN (i % 97) * 10 ELSE 0 END, "
                                    "CASE WHEN i % 2 = 1 THEN (i % 89) * 10 ELSE 0 END, 'BENCH', i, 'Bench row', 1 FROM n")
                         .arg(day.arg(kDays))
                         .arg(kHeads),

               {kRows});
    if (!made || !tx.Commit())
        return false;
    if (!BenchSupport::DateLedgerRows())
        return false;
    // The ledger's triggers stand, as on every database the program opens: the first read keeps
    // the months (the warm-up), the timed ones read them and the rows since.
    mdlKeptSumTriggers::EnsureTriggers();
    return mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months)
        && Run(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void PrepareLedger()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, BuildLedger);
}

const QDate kFirst(2021, 1, 1);
const QDate kLast(2024, 12, 31);

// Argument: the period, 0 one month, 1 one year, 2 all four years.
std::pair<QDate, QDate> PeriodOf(int64_t kind)
{
    switch (kind) {
    case 0: return {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    case 1: return {QDate(2024, 1, 1), kLast};
    default: return {kFirst, kLast};
    }
}

void BM_TrialBalance(benchmark::State& state)
{
    PrepareLedger();
    const auto [from, to] = PeriodOf(state.range(0));
    RawEngine::Compare(state, "LoadTrialBalance failed", [from, to] {
        mdlTrialBalance::TrialBalance tb;
        QString error;
        // Every head, beside the retained earnings a period after the first fiscal year brings forward.
        return mdlTrialBalance::LoadTrialBalance(from, to, false, &tb, &error)
            && std::count_if(tb.lines.cbegin(), tb.lines.cend(), [](const auto& line) { return line.accountHeadId > 0; })
            == kHeads;
    });
    // What the kept months gave is what the rows sum to.
    mdlTrialBalance::TrialBalance tb;
    mdlReportQuery::Movement period;
    mdlReportQuery::Movement before;
    QString error;
    using mdlReportQuery::Range;
    if (!mdlTrialBalance::LoadTrialBalance(from, to, false, &tb, &error)
        || !mdlReportQuery::SumLedger({.range = Range::Period(from, to)}, &period, &error)
        || !mdlReportQuery::SumLedger({.range = Range::AsAt(from.addDays(-1))}, &before, &error)
        || tb.totalDebit != period.debit || tb.totalCredit != period.credit
        || tb.broughtForward.debit - tb.broughtForward.credit != before.Net())
        BenchSupport::Fail(state, "the trial balance differs from the ledger rows' sums");
}
BENCHMARK(BM_TrialBalance)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: the party (0 every party) and the period.
void BM_LedgerStatement(benchmark::State& state)
{
    PrepareLedger();
    const int party = static_cast<int>(state.range(0));
    const auto [from, to] = PeriodOf(state.range(1));
    RawEngine::Compare(state, "LoadLedgerStatement failed", [party, from, to] {
        mdlLedgerStatement::Statement statement;
        QString error;
        return mdlLedgerStatement::LoadLedgerStatement(party, from, to, &statement, &error)
            && !statement.lines.isEmpty();
    });
}
BENCHMARK(BM_LedgerStatement)
    ->Args({7, 2})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BalanceSheet(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "LoadBalanceSheet failed", [] {
        mdlBalanceSheet::BalanceSheet sheet;
        QString error;
        return mdlBalanceSheet::LoadBalanceSheet(kLast, &sheet, &error) && !sheet.assets.isEmpty();
    });
}
BENCHMARK(BM_BalanceSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrialBalancePrintData(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "the trial balance's print data failed", [] {
        mdlTrialBalance::TrialBalance tb;
        QString error;
        return mdlTrialBalance::LoadTrialBalance(kFirst, kLast, false, &tb, &error)
            && !mdlTrialBalancePrintData::BuildTrialBalancePrintData(tb).Value(QStringLiteral("ROWS")).isEmpty();
    });
}
BENCHMARK(BM_TrialBalancePrintData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BalanceSheetPrintData(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "the balance sheet's print data failed", [] {
        mdlBalanceSheet::BalanceSheet sheet;
        QString error;
        return mdlBalanceSheet::LoadBalanceSheet(kLast, &sheet, &error)
            && !mdlBalanceSheetPrintData::BuildBalanceSheetPrintData(sheet).Value(QStringLiteral("ASSET_ROWS")).isEmpty();
    });
}
BENCHMARK(BM_BalanceSheetPrintData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
