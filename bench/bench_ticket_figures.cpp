// The ticketing dashboard, the four ticket reports, the sales register and the three booking
// lists over 200,000 invoices (a twentieth of another tenant, dated over 400 days) with
// 1,000,000 lines (200,000 each of hotel, car and service), 150,000 settlements, 125,000
// commission rows, 20,000 memos, 5,000 credit notes and 400,000 party ledger lines. Budget:
// each report, the register and each booking list over the whole period within 1.5x of the
// raw engine; the twelve figures and three lists together under 300 ms. A report's or the
// register's run includes making the 40 rows its screen shows at once (the rest are made when read).
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlADMReport.h"
#include "reports/mdlCommissionReport.h"
#include "reports/mdlProfitReport.h"
#include "reports/mdlRefundReport.h"
#include "reports/mdlSalesRegister.h"
#include "reports/mdlTicketingDashboard.h"
#include "ticketing/mdlBookingList.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kInvoices = 200000;
// Fill() picks a line's type by i % 5, so with five lines to an invoice each one gets the same
// mix. Another number here would make the mix drift from invoice to invoice.
constexpr int kLinesPerInvoice = 5;
// Invoices and ledger rows wrap round this number, 100 invoices to a party. Other inserts count on
// the range with literals: the lines' agents go as far as party 1,980 and the memos' suppliers as
// far as party 1,000.
constexpr int kParties = 2000;
constexpr int kAirlines = 50;
// Rows made in each of the hotel, vehicle type and service type tables.
constexpr int kMasters = 50;

// The day `back` days before today at 10:00, in SQL over the number `i`.
QString DaysBack(const QString& back)
{
    // The expression is pasted in as SQL text, so the brackets round %1 matter: || binds tighter
    // than % in SQLite, and without them '-' || i % 400 would join first and take the remainder
    // after. A value of 0 gives today. The other branch asks for the local day, to agree with
    // QDate::currentDate() in the benchmarks' ranges.
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return QStringLiteral("(CURRENT_DATE - (%1)::int + TIME '10:00:00')").arg(back);
    return QStringLiteral("(date('now', 'localtime', '-' || (%1) || ' days') || ' 10:00:00')").arg(back);
}

// The lowest id in a table, from which Fill() works out the ids its rows refer to, so that nothing
// assumes ids start at 1. It has to be read after the table's insert, and the sums hold only while
// the ids run on without gaps: party number 8 is FirstId + 7.
int FirstId(const char* table, const char* key)
{
    // Table and column names cannot be bound as parameters, so they are written into the
    // statement.
    return ExecScalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(QString::fromLatin1(key), QString::fromLatin1(table)))
        .toInt();
}

// Writes the tables in the order of their references: parties and masters, then invoices, then
// lines, then what points to those. Each later step needs the ids of an earlier one, and the &&
// chain keeps that order and stops at the first failure. The commit comes before the ledger dating
// and the analysis, which work on the stored rows.
bool Fill()
{
    using BenchSupport::Exec;
    // Supplies the numbers 1 to a count as n(i), and its own placeholder stands first in each
    // statement. That is why every parameter list below begins with the row count, before the
    // values the SELECT uses.
    const QString n = BenchSupport::NumbersUpTo();
    // One transaction round all the inserts; a false return before Commit() leaves without
    // committing.
    db::Transaction tx(gConn);
    // Odd numbers are customers, even ones suppliers, and every fifth is an agent as well: party 5
    // is a customer and agent, party 10 a supplier and agent. The memos' supplier, first id + 1 +
    // 2 * (i % 500), relies on this to land on even numbers: i = 3 gives first id + 7, which is
    // party 8.
    if (!Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsAgent, IsActive) ")
                  + n + QStringLiteral("SELECT 1, 'PARTY ' || i, i % 2, (i + 1) % 2, CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, 1 FROM n"),
              {kParties})
        || !Exec(QStringLiteral("INSERT INTO tbl_Airline (TenantID, AirlineName, IsActive) ") + n
                     + QStringLiteral("SELECT 1, 'AIRLINE ' || i, 1 FROM n"),
                 {kAirlines})
        || !Exec(QStringLiteral("INSERT INTO tbl_Hotel (TenantID, HotelName, IsActive) ") + n
                     + QStringLiteral("SELECT 1, 'HOTEL ' || i, 1 FROM n"),
                 {kMasters})
        || !Exec(QStringLiteral("INSERT INTO tbl_VehicleType (TenantID, TypeName, IsActive) ") + n
                     + QStringLiteral("SELECT 1, 'VEHICLE ' || i, 1 FROM n"),
                 {kMasters})
        || !Exec(QStringLiteral("INSERT INTO tbl_ServiceType (TenantID, TypeName, IsActive) ") + n
                     + QStringLiteral("SELECT 1, 'SERVICE ' || i, 1 FROM n"),
                 {kMasters}))
        return false;
    // Read inside the transaction, once the rows above are in.
    const int party = FirstId("tbl_Party", "PartyID");
    // In the invoices below, profit is written out as selling less cost and the two wrap at
    // different lengths, so some make a loss: i = 900 sells at 500, costs 550 and has a profit of
    // -50. A space follows each SQL % because QString::arg would take % and a digit for a place
    // marker; the one %1 fills both the document date and the refund date.
    const int airline = FirstId("tbl_Airline", "AirlineID");
    // Six in ten SOLD, then PAID, DRAFT, REFUNDED (every other one as a credit note) and VOIDED.
    if (!Exec(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, "
                             "CustomerPartyID, TotalSelling, TotalCost, TotalProfit, Status, IsCancelled, RefundedAmount, "
                             "RefundedDate, CreditNoteID) ")
                  + n
                  + QStringLiteral("SELECT CASE WHEN i % 20 = 19 THEN 2 ELSE 1 END, 1, 'TI-' || i, %1, ? + i % ?, "
                                   "500 + i % 900, 450 + i % 800, 50 + i % 900 - i % 800, CASE i % 10 WHEN 6 THEN 'PAID' "
                                   "WHEN 7 THEN 'DRAFT' WHEN 8 THEN 'REFUNDED' WHEN 9 THEN 'VOIDED' ELSE 'SOLD' END, "
                                   "CASE WHEN i % 10 >= 8 THEN 1 ELSE 0 END, CASE WHEN i % 10 = 8 THEN 500 ELSE 0 END, "
                                   "CASE WHEN i % 10 >= 8 THEN %1 END, CASE WHEN i % 20 = 8 THEN i END FROM n")
                        .arg(DaysBack(QStringLiteral("i % 400"))),
              {kInvoices, party, kParties}))
        return false;
    const int invoice = FirstId("tbl_TicketInvoice", "InvoiceID");
    // Each invoice's five lines: a hotel, a car, a service and two tickets.
    return Exec(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, AirlineID, SellingPrice, SupplierAmount, "
                               "Profit, IsDeleted, AgentPartyID, AgentCommission, TicketNo, Sector, ItemType, HotelID, "
                               "NumberOfRooms, NumberOfNights, CheckInDate, VehicleTypeID, NumberOfDays, RatePerDay, "
                               "ServiceTypeID, ServiceDescription) ")
                    + n
                    + QStringLiteral("SELECT CASE WHEN ((i - 1) / ?) % 20 = 19 THEN 2 ELSE 1 END, ? + (i - 1) / ?, "
                                     "? + i % ?, 100 + i % 180, 90 + i % 160, 10 + i % 180 - i % 160, "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 4 = 0 THEN ? + 5 * (i % 400) END, "
                                     "CASE WHEN i % 4 = 0 THEN 5 + i % 20 ELSE 0 END, 'TKT' || i, 'DXB-LHR', "
                                     "CASE i % 5 WHEN 0 THEN 'HOTEL' WHEN 1 THEN 'CAR' WHEN 2 THEN 'SERVICE' ELSE 'TICKET' END, "
                                     "? + i % ?, 1 + i % 3, 1 + i % 7, %1, ? + i % ?, 1 + i % 9, 40 + i % 60, ? + i % ?, "
                                     "'VISA SERVICE ' || i FROM n")
                          .arg(DaysBack(QStringLiteral("i % 400"))),
                {kInvoices * kLinesPerInvoice, kLinesPerInvoice, invoice, kLinesPerInvoice, airline, kAirlines, party - 1,
                 FirstId("tbl_Hotel", "HotelID"), kMasters, FirstId("tbl_VehicleType", "VehicleTypeID"), kMasters,
                 FirstId("tbl_ServiceType", "ServiceTypeID"), kMasters})
        && Exec(QStringLiteral("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) ") + n
                    + QStringLiteral("SELECT 1, ? + i, 300 + i % 400 FROM n"),
                {150000, invoice})
        && Exec(QStringLiteral("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceID, CommissionAmount, Status) ")
                    + n
                    + QStringLiteral("SELECT 1, ?, 'TICKET_ITEM', ? - 1 + 8 * i, 10, CASE WHEN i % 2 = 0 THEN 'PAID' "
                                     "ELSE 'PENDING' END FROM n"),
                {125000, party, FirstId("tbl_TicketItem", "ItemID")})
        && Exec(QStringLiteral("INSERT INTO tbl_TicketADM (TenantID, ADMType, RefNumber, ADMDate, Amount, AirlineID, "
                               "SupplierPartyID, Status) ")
                    + n
                    + QStringLiteral("SELECT 1, CASE WHEN i % 3 = 0 THEN 'ACM' ELSE 'ADM' END, 'M-' || i, %1, 50 + i % 300, "
                                     "? + i % ?, ? + 1 + 2 * (i % 500), CASE i % 4 WHEN 0 THEN 'PAID' WHEN 1 THEN 'PARTIAL' "
                                     "ELSE 'OPEN' END FROM n")
                          .arg(DaysBack(QStringLiteral("i % 400"))),
                {20000, airline, kAirlines, party})
        && Exec(QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, Status, BalanceAmount) ") + n
                    + QStringLiteral("SELECT 1, 'CN-' || i, CASE WHEN i % 3 = 0 THEN 'USED' ELSE 'ACTIVE' END, i % 700 FROM n"),
                {5000})
        && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, "
                               "PartyID) ")
                    + n
                    + QStringLiteral("SELECT CASE WHEN i % 20 = 19 THEN 2 ELSE 1 END, 1, %1, 1, CASE WHEN i % 2 = 0 THEN "
                                     "100 + i % 50 ELSE 0 END, CASE WHEN i % 2 = 1 THEN 80 + i % 40 ELSE 0 END, 'TICKET_INV', "
                                     "? + i % ? FROM n")
                          .arg(DaysBack(QStringLiteral("i % 400"))),
                {400000, party, kParties})
        && tx.Commit() && BenchSupport::DateLedgerRows() && BenchSupport::Analyze();
}

// Called first in each benchmark, before the timed work is handed to RawEngine. Google Benchmark
// may call a function again while it settles the number of iterations, and this call is then
// repeated.
void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

void BM_TicketingDashboard(benchmark::State& state)
{
    PrepareDatabase();
    // The loaders' results are not looked at here, so success rests on what RanClean returns for
    // the whole group.
    RawEngine::Compare(state, "the dashboard figures failed", [] {
        return RawEngine::RanClean([] {
            namespace dash = mdlTicketingDashboard;
            // One date for all four loads, so they agree on the day even if midnight passes
            // between them.
            const QDate today = QDate::currentDate();
            // DoNotOptimize keeps the unused result from being optimised away.
            benchmark::DoNotOptimize(dash::LoadFigures(today));
            // The month so far, so the size of this read depends on the day of the run: at 500
            // invoices a day, the 5th of a month covers 2,500 and the 31st 15,500.
            benchmark::DoNotOptimize(dash::LoadTopTicketCustomers(QDate(today.year(), today.month(), 1), today));
            benchmark::DoNotOptimize(dash::LoadDailyTicketSales(30, today));
            benchmark::DoNotOptimize(dash::LoadRecentTicketInvoices());
        });
    });
}
BENCHMARK(BM_TicketingDashboard)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each report over the last year: 0 profit by customer, 1 by airline, 2 refunds, 3 commissions,
// 4 memos.
void BM_TicketReport(benchmark::State& state)
{
    PrepareDatabase();
    // One entry per benchmark argument. The design is held by reference, and option is a place in
    // that design's own list of options.
    struct Case {
        const mdlTicketReport::Design& design;
        int option;
        const char* label;
    };
    const Case cases[] = {{mdlProfitReport::Design(), 0, "profit by customer"},
                          {mdlProfitReport::Design(), 1, "profit by airline"},
                          {mdlRefundReport::Design(), 0, "refunds"},
                          {mdlCommissionReport::Design(), 0, "commissions"},
                          {mdlADMReport::Design(), 0, "ADM/ACM"}};
    // The argument is the index, so the table and the DenseRange below must be changed together.
    const Case& c = cases[state.range(0)];
    state.SetLabel(c.label);
    const QDate today = QDate::currentDate();
    // The option goes in both as its index and as its text, the text taken from the design so that
    // the two agree. A year back reaches 366 of the 400 days filled, about 183,000 invoices.
    const mdlTicketReport::Filter filter{today.addYears(-1), today, 0, c.option, c.design.options.at(c.option)};
    RawEngine::Compare(state, "the report failed", [&c, &filter] {
        // Made anew in each run, so no run finds rows read by the one before.
        mdlTicketReport::Result result;
        QString error;
        const bool ran = mdlTicketReport::Run(c.design, filter, &result, &error);
        BenchSupport::ReadShownRows(result.rows, 40);
        // An empty result counts as a failure; otherwise a report that found nothing would pass as
        // a fast one.
        return ran && !result.rows.isEmpty();
    });
}
BENCHMARK(BM_TicketReport)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sales register over the whole period, every status.
void BM_SalesRegister(benchmark::State& state)
{
    PrepareDatabase();
    const QDate today = QDate::currentDate();
    // The oldest rows are 399 days back when filled, so 400 days still takes them in if midnight
    // passes after the fill.
    const mdlTicketReport::Filter filter{today.addDays(-400), today, 0, 0, QStringLiteral("-- All Status --")};
    RawEngine::Compare(state, "the register failed", [&filter] {
        mdlTicketReport::Result result;
        QString error;
        const bool ran = mdlTicketReport::Run(mdlSalesRegister::Design(), filter, &result, &error);
        BenchSupport::ReadShownRows(result.rows, 40);
        return ran && !result.rows.isEmpty();
    });
}
BENCHMARK(BM_SalesRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each booking list over the whole period: 0 hotels, 1 cars, 2 services. The dates and amounts
// of the 40 rows its screen shows at once are written: work of its own beside the statement.
void BM_BookingList(benchmark::State& state)
{
    PrepareDatabase();
    // Pointers, because an array cannot hold references; the order gives the argument its meaning.
    const mdlBookingList::Design* designs[] = {&mdlBookingList::Hotel(), &mdlBookingList::Car(),
                                               &mdlBookingList::Service()};
    const mdlBookingList::Design& design = *designs[state.range(0)];
    state.SetLabel(design.itemType.toStdString());
    const QDate today = QDate::currentDate();
    const mdlBookingList::Filter filter{today.addDays(-400), today, 0, {}};
    RawEngine::CompareOwnWork(state, "the booking list failed", [&design, &filter] {
        RowsOnDemand<mdlBookingList::Row> rows;
        QString error;
        const bool loaded = mdlBookingList::LoadList(design, filter, &rows, &error);
        BenchSupport::ReadShownRows(rows, 40);
        // The flag is kept from before the rows were read, and an empty list fails the run.
        return loaded && !rows.isEmpty();
    });
}
BENCHMARK(BM_BookingList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The BENCHMARK lines register themselves before main starts, so a new benchmark needs no mention
// here.
int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
