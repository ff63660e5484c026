// The ticketing dashboard and the four ticket reports over 200,000 invoices (a twentieth of
// another tenant, dated over 400 days) with 1,000,000 lines, 150,000 settlements, 125,000
// commission rows, 20,000 memos, 5,000 credit notes and 400,000 party ledger lines. Budget:
// each report over a year within 1.5x of the raw engine; the twelve figures and three lists
// together under 300 ms.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlADMReport.h"
#include "reports/mdlCommissionReport.h"
#include "reports/mdlProfitReport.h"
#include "reports/mdlRefundReport.h"
#include "reports/mdlTicketingDashboard.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kInvoices = 200000;
constexpr int kLinesPerInvoice = 5;
constexpr int kParties = 2000;
constexpr int kAirlines = 50;

// The day `back` days before today at 10:00, in SQL over the number `i`.
QString DaysBack(const QString& back)
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return QStringLiteral("(CURRENT_DATE - (%1)::int + TIME '10:00:00')").arg(back);
    return QStringLiteral("(date('now', 'localtime', '-' || (%1) || ' days') || ' 10:00:00')").arg(back);
}

int FirstId(const char* table, const char* key)
{
    return ExecScalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(QString::fromLatin1(key), QString::fromLatin1(table)))
        .toInt();
}

bool Fill()
{
    using BenchSupport::Exec;
    const QString n = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    if (!Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsAgent, IsActive) ")
                  + n + QStringLiteral("SELECT 1, 'PARTY ' || i, i % 2, (i + 1) % 2, CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, 1 FROM n"),
              {kParties})
        || !Exec(QStringLiteral("INSERT INTO tbl_Airline (TenantID, AirlineName, IsActive) ") + n
                     + QStringLiteral("SELECT 1, 'AIRLINE ' || i, 1 FROM n"),
                 {kAirlines}))
        return false;
    const int party = FirstId("tbl_Party", "PartyID");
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
    return Exec(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, AirlineID, SellingPrice, SupplierAmount, "
                               "Profit, IsDeleted, AgentPartyID, AgentCommission, TicketNo, Sector) ")
                    + n
                    + QStringLiteral("SELECT CASE WHEN ((i - 1) / ?) % 20 = 19 THEN 2 ELSE 1 END, ? + (i - 1) / ?, "
                                     "? + i % ?, 100 + i % 180, 90 + i % 160, 10 + i % 180 - i % 160, "
                                     "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, CASE WHEN i % 4 = 0 THEN ? + 5 * (i % 400) END, "
                                     "CASE WHEN i % 4 = 0 THEN 5 + i % 20 ELSE 0 END, 'TKT' || i, 'DXB-LHR' FROM n"),
                {kInvoices * kLinesPerInvoice, kLinesPerInvoice, invoice, kLinesPerInvoice, airline, kAirlines, party - 1})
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
        && tx.Commit() && BenchSupport::Analyze();
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

void BM_TicketingDashboard(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the dashboard figures failed", [] {
        return RawEngine::RanClean([] {
            namespace dash = mdlTicketingDashboard;
            const QDate today = QDate::currentDate();
            benchmark::DoNotOptimize(dash::GetTodayTicketInvoiceCount(today) + dash::GetMonthTicketInvoiceCount(today)
                                     + dash::GetUnsettledSoldInvoiceCount() + dash::GetOpenADMCount()
                                     + dash::GetRefundRequestCount());
            benchmark::DoNotOptimize(dash::GetTodayTicketSales(today) + dash::GetTodayTicketProfit(today)
                                     + dash::GetMonthTicketSales(today) + dash::GetMonthTicketProfit(today)
                                     + dash::GetCustomerReceivables() + dash::GetSupplierPayables()
                                     + dash::GetActiveCreditNoteBalance());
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
    const Case& c = cases[state.range(0)];
    state.SetLabel(c.label);
    const QDate today = QDate::currentDate();
    const mdlTicketReport::Filter filter{today.addYears(-1), today, 0, c.option, c.design.options.at(c.option)};
    RawEngine::Compare(state, "the report failed", [&c, &filter] {
        mdlTicketReport::Result result;
        QString error;
        const bool ran = mdlTicketReport::Run(c.design, filter, &result, &error);
        benchmark::DoNotOptimize(result);
        return ran && !result.rows.isEmpty();
    });
}
BENCHMARK(BM_TicketReport)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
