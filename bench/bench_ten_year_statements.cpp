// The statements of a shop's tenth year: 30,000 customers, each on a head of its own, and 50
// other heads of the five natures, over 3,000,000 ledger rows of ten years (2017-2026; a quarter
// of them the customers' charges and receipts, 25 a customer). Budget: each screen's read under a second, within
// 1.5x of the same statements run directly on the engine, on both engines: the customer aging's
// first rows as at the last day and at a past one (the parties listed with their balances, the
// first page aged; the rest are aged under the screen's note, timed apart), the balance sheet and the trial balance of the last month
// (also right after a posting back-dated to the first year), and the all-party ledger statement of
// the last month opened on its first window (its balance brought forward from the carry and the months
// kept), and the Bank Book of all the cash and bank heads over
// the ten years (15 of the other heads, their rows receipts and payments) opened on its first window.
// The upgrade's summing of it all is timed alone.
#include "RawEngine.h"
#include "books/mdlBankBook.h"
#include "core/db/SchemaBuilder.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlMonthBalances.h"
#include "reports/mdlPartyBalances.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlTrialBalance.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlDocumentServiceTables.h"
#include "schema/mdlKeptSumTriggers.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlSecurityTables.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 30000;
constexpr int kOtherHeads = 50;
constexpr int kCashBankHeads = 15; // the first of the other heads
constexpr int kRows = 3000000;
constexpr int kDays = 3650; // 2017-01-01 .. 2026-12-29

const QDate kLastDay(2026, 12, 31);
const QDate kLastMonth(2026, 12, 1);

using BenchSupport::Exec;

// Row i: a customer's charge (i % 8 == 0) or receipt (1), else a row of another head; each
// customer's rows fall on days spread over the ten years.
bool BuildLedger()
{
    if (!db::EnsureTables(mdlAccountsTravelTables::Tables()) || !db::EnsureTables(mdlSecurityTables::Tables())
        || !db::EnsureTables(mdlMenuSettingsTables::Tables()) || !db::EnsureTables(mdlDocumentServiceTables::Tables()))
        return false;
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString day = pg ? QStringLiteral("DATE '2017-01-01' + (i % %1)")
                           : QStringLiteral("date('2017-01-01', '+' || (i % %1) || ' days')");
    const QString numbers = BenchSupport::NumbersUpTo();
    const QString customer = QStringLiteral("1 + (i / 8) % %1").arg(kCustomers);
    db::Transaction tx(gConn);
    const bool made =
        Exec(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Bench', 'BENCH', 1)"))
        && Exec(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES "
                               "(1, 'Customers', 'ASSET', 1), (1, 'Liabilities', 'LIABILITY', 1), "
                               "(1, 'Capital', 'EQUITY', 1), (1, 'Income', 'INCOME', 1), (1, 'Expenses', 'EXPENSE', 1), "
                               "(1, 'Cash & Bank', 'ASSET', 1)"))
        && Exec(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, "
                               "OpeningBalance, OpeningType, IsActive) ")
                    + numbers
                    + QStringLiteral("SELECT 1, CASE WHEN i <= %1 THEN 1 WHEN i <= %2 THEN 6 ELSE 1 + (i % 5) END, "
                                     "'H' || i, CASE WHEN i <= %1 THEN 'Customer ' ELSE 'Head ' END || i, 0, 'DR', 1 FROM n")
                          .arg(kCustomers)
                          .arg(kCustomers + kCashBankHeads),
                {kCustomers + kOtherHeads})
        && Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, PartyType, AccountHeadID, IsCustomer, "
                               "IsActive) ")
                    + numbers + QStringLiteral("SELECT 1, 'Customer ' || i, 'CUSTOMER', i, 1, 1 FROM n"),
                {kCustomers})
        && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, "
                               "PartyID, Debit, Credit, RefType, RefID, Narration, AddedBy) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, %1, %1, CASE WHEN i % 8 < 2 THEN %2 ELSE %3 + 1 + i % %4 END, "
                                     "CASE WHEN i % 8 < 2 THEN %2 ELSE 0 END, "
                                     "CASE WHEN i % 2 = 0 THEN (i % 97) * 10 + 10 ELSE 0 END, "
                                     "CASE WHEN i % 2 = 1 THEN (i % 89) * 10 ELSE 0 END, "
                                     "CASE WHEN i % 8 < 2 OR 1 + i % %4 > %5 THEN 'BENCH' WHEN i % 2 = 0 THEN 'RECEIPT' "
                                     "ELSE 'PAYMENT' END, i, 'Bench row', 1 FROM n")
                          .arg(day.arg(kDays), customer)
                          .arg(kCustomers)
                          .arg(kOtherHeads)
                          .arg(kCashBankHeads),
                {kRows});
    if (!made || !tx.Commit())
        return false;
    // As an upgraded database stands: the ledger's triggers there, no month kept yet.
    mdlKeptSumTriggers::EnsureTriggers();
    return mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months)
        && mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Parties) && BenchSupport::Analyze();
}

void PrepareLedger()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, BuildLedger);
}

bool LoadBalanceSheet()
{
    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    return mdlBalanceSheet::LoadBalanceSheet(kLastDay, &sheet, &error) && !sheet.assets.isEmpty();
}

bool LoadTrialBalance()
{
    mdlTrialBalance::TrialBalance tb;
    QString error;
    return mdlTrialBalance::LoadTrialBalance(kLastMonth, kLastDay, false, &tb, &error) && !tb.lines.isEmpty();
}

// A clerk's posting dated in the books' first months, then the statement: the posting unmarks its
// month, which the read sums again alone (that month's rows by their day index), writing only the
// two heads whose sums changed and so moving the carry by those alone, before it reads the months kept.
bool PostBackDated()
{
    return Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, "
                               "PartyID, Debit, Credit, RefType, RefID, Narration, AddedBy) VALUES "
                               "(1, 1, '2017-03-15', '2017-03-15', %1, 0, 25, 0, 'BACKDATED', 1, 'Bench row', 1), "
                               "(1, 1, '2017-03-15', '2017-03-15', %2, 0, 0, 25, 'BACKDATED', 1, 'Bench row', 1)")
                    .arg(kCustomers + 1)
                    .arg(kCustomers + 2));
}

// What the screen shows first: every party listed with its balance, the first page of them aged.
bool ListAgingFirstRows(const QDate& asOf)
{
    mdlPartyAging::Aging aging;
    QString error;
    return mdlPartyAging::ListFirst(mdlPartyAging::Side::Customer, asOf, 0, true, mdlPartyAging::kFirstRows, &aging,
                                    &error)
        && !aging.parties.isEmpty();
}

// The balances kept: the warm-up read keeps them, the timed reads and their replay read them.
void BM_TenYearCustomerAgingFirstRows(benchmark::State& state)
{
    PrepareLedger();
    // Aging the parties' days (oldest charges settled first) is the program's own work.
    RawEngine::CompareOwnWork(state, "the aging's first rows failed", [] { return ListAgingFirstRows(kLastDay); });
}
BENCHMARK(BM_TenYearCustomerAgingFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// As at a past day: each party with rows after it reads them back from its kept balance.
void BM_TenYearCustomerAgingPastDayFirstRows(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::CompareOwnWork(state, "the aging's first rows failed",
                              [] { return ListAgingFirstRows(QDate(2026, 6, 30)); });
}
BENCHMARK(BM_TenYearCustomerAgingPastDayFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every party aged, as the screen reads them under its note after its first rows, and the column sums.
void BM_TenYearCustomerAgingWholeUnderNote(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::CompareOwnWork(state, "the aging run failed", [] {
        mdlPartyAging::Aging aging;
        QString error;
        return mdlPartyAging::Run(mdlPartyAging::Side::Customer, kLastDay, 0, true, &aging, &error)
            && !aging.parties.isEmpty();
    });
    BenchSupport::MarkUnderNote(state);
}
BENCHMARK(BM_TenYearCustomerAgingWholeUnderNote)->Unit(benchmark::kMillisecond)->UseRealTime();

// The upgrade's sums of a stored ledger of ten years, none of it kept before: every month of every
// head and every party's balance, in the upgrade's one transaction.
void BM_TenYearUpgradeKeepsTheSums(benchmark::State& state)
{
    PrepareLedger();
    for (auto _ : state) {
        state.PauseTiming();
        if (!Exec(QStringLiteral("DELETE FROM tbl_LedgerMonth")) || !Exec(QStringLiteral("DELETE FROM tbl_LedgerParty")))
            state.SkipWithError("the sums could not be dropped");
        state.ResumeTiming();
        db::Transaction tx(gConn);
        if (!mdlMonthBalances::KeepTenants({1}, [](const QDate&) {}) || !mdlPartyBalances::KeepTenants({1})
            || !tx.Commit()) {
            state.SkipWithError("the sums could not be kept");
            break;
        }
    }
    BenchSupport::MarkUnderProgress(state);
}
BENCHMARK(BM_TenYearUpgradeKeepsTheSums)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The months kept and their carry: the warm-up read keeps them, the timed reads and their replay
// read them (the carry for the years before the last, the last year's months).
void BM_TenYearBalanceSheet(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "LoadBalanceSheet failed", LoadBalanceSheet);
}
BENCHMARK(BM_TenYearBalanceSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenYearBalanceSheetAfterBackDatedPosting(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::CompareRepeatable(state, "LoadBalanceSheet failed", [] { return PostBackDated() && LoadBalanceSheet(); });
}
BENCHMARK(BM_TenYearBalanceSheetAfterBackDatedPosting)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenYearTrialBalance(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "LoadTrialBalance failed", LoadTrialBalance);
}
BENCHMARK(BM_TenYearTrialBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenYearTrialBalanceAfterBackDatedPosting(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::CompareRepeatable(state, "LoadTrialBalance failed", [] { return PostBackDated() && LoadTrialBalance(); });
}
BENCHMARK(BM_TenYearTrialBalanceAfterBackDatedPosting)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every party's heads brought forward from their carry and two years' months, then the month's rows of
// the 30,000 heads, the first window read with the count and totals beside it.
void BM_TenYearAllPartyLedgerStatement(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "LoadLedgerStatement failed", [] {
        mdlLedgerStatement::Statement statement;
        QString error;
        if (!mdlLedgerStatement::LoadLedgerStatement(0, kLastMonth, kLastDay, &statement, &error))
            return false;
        BenchSupport::ReadShownRows(statement.lines, 40);
        return !statement.lines.isEmpty();
    });
}
BENCHMARK(BM_TenYearAllPartyLedgerStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every cash and bank row of the ten years, opened on its first window: each account's rows read in
// the order of its day index up to the window's end and merged, the Ref No of a receipt's or
// payment's row looked up for the rows shown only; the count and totals read every row's index entry.
void BM_TenYearBankBook(benchmark::State& state)
{
    PrepareLedger();
    RawEngine::Compare(state, "LoadShownBook failed", [] {
        mdlBankBook::ShownBook book;
        QString error;
        if (!mdlBankBook::LoadShownBook(0, QDate(2017, 1, 1), kLastDay, &book, &error))
            return false;
        BenchSupport::ReadShownRows(book.entries, 40);
        return !book.entries.isEmpty();
    });
}
BENCHMARK(BM_TenYearBankBook)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
