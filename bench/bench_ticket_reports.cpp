// The customer and supplier aging over 1,000,000 party ledger rows (400 parties, four years of
// days) and the ticket profit report over 1,000,000 ticket lines (100,000 invoices): each
// within 1.5x of the same statements run directly on the engine, on both engines; by ticket the
// first window the screen shows, and apart the whole read its CSV file writes. Over the
// same lines (a hundred of one supplier's still owed): that supplier's lines to pay, the "already
// issued" question of a ticket typed and the tickets stored twice on a month's invoice list,
// each under 200 ms whatever the years of tickets behind them.
#include "BenchSupport.h"
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlTicketProfitReport.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlKeptSumTriggers.h"
#include "schema/mdlTravelInvoiceTables.h"
#include "ticketing/mdlSupplierTicketLines.h"
#include "ticketing/mdlTicketItem.h"
#include "ticketing/mdlTicketList.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kParties = 400; // the odd ones customers, the even ones suppliers
constexpr int kLedgerRows = 1000000;
constexpr int kInvoices = 100000;
constexpr int kLines = 1000000;
constexpr int kDays = 1461; // 2021-01-01 .. 2024-12-31
constexpr int kAirlines = 50;

using BenchSupport::Exec;

QString DayOf(const QString& counter)
{
    return gConn.GetBackend() == db::Backend::PostgreSQL
               ? QStringLiteral("DATE '2021-01-01' + (%1 % %2)::int").arg(counter).arg(kDays)
               : QStringLiteral("date('2021-01-01', '+' || (%1 % %2) || ' days')").arg(counter).arg(kDays);
}

bool BuildTables()
{
    if (!db::EnsureTables(mdlAccountsTravelTables::Tables()) || !db::EnsureTables(mdlTravelInvoiceTables::Tables()))
        return false;
    const QString numbers = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    const bool made =
        Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsCustomer, IsSupplier, IsAgent, IsActive) ")
                 + numbers
                 + QStringLiteral("SELECT 1, 'Party ' || i, i, i % 2, 1 - i % 2, CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 1 FROM n"),
             {kParties})
        && Exec(QStringLiteral("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) ") + numbers
                    + QStringLiteral("SELECT 1, 'Airline ' || i, 'A' || i, 1 FROM n"),
                {kAirlines})
        // A tenth of the rows carry no LedgerDate, as rows posted before the column existed.
        && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, "
                               "RefType, RefID, PartyID) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, %1, CASE WHEN i % 10 = 0 THEN NULL ELSE %1 END, 1 + i % %2, "
                                     "CASE WHEN i % 3 = 0 THEN 0 ELSE (i % 97) * 10 END, "
                                     "CASE WHEN i % 3 = 0 THEN (i % 89) * 10 ELSE 0 END, 'BENCH', i, 1 + i % %2 FROM n")
                          .arg(DayOf(QStringLiteral("i")))
                          .arg(kParties),
                {kLedgerRows})
        && Exec(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, "
                               "Status) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'INV-' || i, %1, 1 + 2 * (i % 200), "
                                     "CASE i % 5 WHEN 0 THEN 'DRAFT' WHEN 1 THEN 'PAID' WHEN 2 THEN 'VOIDED' ELSE 'SOLD' END FROM n")
                          .arg(DayOf(QStringLiteral("i"))),
                {kInvoices})
        && Exec(QStringLiteral("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, LineNo1, TicketNo, PaxName, AirlineID, "
                               "SupplierPartyID, AgentPartyID, SellingPrice, SupplierAmount, AgentCommission, Profit, IsDeleted, "
                               "SupplierPaymentStatus) ")
                    + numbers
                    + QStringLiteral("SELECT 1 + i % %1, 1, 1 + i / %1, '176' || i, 'PAX ' || (i % 5000), 1 + i % %2, "
                                     "2 + 2 * (i % 200), CASE WHEN i % 4 = 0 THEN NULL ELSE 10 * (1 + i % 40) END, "
                                     "100 + i % 900, 80 + i % 700, i % 7, 20 + i % 200 - i % 700 % 50, "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, "
                                     "CASE WHEN i % 10000 = 7 THEN 'UNPAID' ELSE 'PAID' END FROM n")
                          .arg(kInvoices)
                          .arg(kAirlines),
                {kLines});
    if (!made || !tx.Commit() || !BenchSupport::DateLedgerRows())
        return false;
    // As every database stands, new or upgraded: the ledger's triggers there, so the aging's
    // warm-up read keeps the parties' balances and the timed reads read them.
    mdlKeptSumTriggers::EnsureTriggers();
    return mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Parties) && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, BuildTables);
}

// Arguments: the side (0 customers, 1 suppliers) and the party (0 every party).
void BM_PartyAging(benchmark::State& state)
{
    Prepare();
    const auto side = state.range(0) == 0 ? mdlPartyAging::Side::Customer : mdlPartyAging::Side::Supplier;
    const int party = static_cast<int>(state.range(1));
    RawEngine::Compare(state, "the aging run failed", [side, party] {
        mdlPartyAging::Aging aging;
        QString error;
        return mdlPartyAging::Run(side, QDate(2024, 12, 31), party, false, &aging, &error) && !aging.parties.isEmpty();
    });
}
BENCHMARK(BM_PartyAging)->Args({0, 0})->Args({1, 0})->Args({0, 7})->Unit(benchmark::kMillisecond)->UseRealTime();

mdlTicketProfitReport::Filter WholePeriod(mdlTicketProfitReport::GroupBy groupBy, int status)
{
    return {.groupBy = groupBy,
            .from = QDate(2021, 1, 1),
            .to = QDate(2024, 12, 31),
            .status = mdlTicketProfitReport::StatusChoices().at(status)};
}

// Arguments: the grouping (GroupBy) and the status choice (0 active, 1 all). What the user waits
// for: the report as the screen shows it, its labels and first window of rows. By ticket (nearly a
// group a line) only that window is read, the rest as the list is scrolled.
void BM_TicketProfitReport(benchmark::State& state)
{
    Prepare();
    const auto groupBy = static_cast<mdlTicketProfitReport::GroupBy>(state.range(0));
    state.SetLabel((mdlTicketProfitReport::GroupByChoices().at(static_cast<int>(groupBy)) + QStringLiteral(", ")
                    + mdlTicketProfitReport::StatusChoices().at(static_cast<int>(state.range(1)))
                    + (groupBy == mdlTicketProfitReport::GroupBy::Ticket ? QStringLiteral(", first window and labels, the rest streamed")
                                                                         : QString()))
                       .toStdString());
    const auto filter = WholePeriod(groupBy, static_cast<int>(state.range(1)));
    RawEngine::Compare(state, "the profit report failed", [filter] {
        mdlTicketProfitReport::Report report;
        QString error;
        bool windowed = false;
        if (!mdlTicketProfitReport::Show(filter, &report, &windowed, &error) || report.groups.isEmpty())
            return false;
        BenchSupport::ReadShownRows(report.groups, 200);
        const QString labels = mdlTicketProfitReport::RecordsText(report) + mdlTicketProfitReport::ProfitText(report);
        benchmark::DoNotOptimize(labels);
        return windowed == (filter.groupBy == mdlTicketProfitReport::GroupBy::Ticket);
    });
}
BENCHMARK(BM_TicketProfitReport)
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The report by ticket read whole, every group summed and ordered, as its CSV file is written.
void BM_TicketProfitReportWhole(benchmark::State& state)
{
    Prepare();
    state.SetLabel("BY TICKET, ACTIVE (SOLD/PAID), read whole (the CSV)");
    const auto filter = WholePeriod(mdlTicketProfitReport::GroupBy::Ticket, 0);
    RawEngine::Compare(state, "the profit report failed", [filter] {
        mdlTicketProfitReport::Report report;
        QString error;
        return mdlTicketProfitReport::Generate(filter, &report, &error) && !report.groups.isEmpty();
    });
    BenchSupport::MarkUnderNote(state);
}
BENCHMARK(BM_TicketProfitReportWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

// A supplier's hundred lines still owed, each paid once whatever was typed twice.
void BM_SupplierLinesToPay(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the supplier's lines failed", [] {
        QList<mdlSupplierTicketLines::OpenLine> lines;
        QString error;
        return mdlSupplierTicketLines::LoadOutstandingLines(16, &lines, &error) && !lines.isEmpty();
    });
}
BENCHMARK(BM_SupplierLinesToPay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TicketAlreadyIssued(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the ticket was not found issued", [] {
        return !mdlTicketItem::InvoicesIssuing(QStringLiteral("176 500 7"), 0).isEmpty();
    });
}
BENCHMARK(BM_TicketAlreadyIssued)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TicketsStoredTwice(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the tickets stored twice failed", [] {
        QString error;
        return mdlTicketList::ListRepeatedTickets(QDate(2024, 12, 1), QDate(2024, 12, 31), &error).has_value();
    });
}
BENCHMARK(BM_TicketsStoredTwice)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
