// The party portal's dashboard, statement and transactions of a party with 100,000 ledger
// rows over two years. Budget: within 1.5x of the same statements run directly on the
// engine, on SQLite and on PostgreSQL.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "selfservice/mdlPartyLedger.h"
#include "selfservice/mdlPortalDashboard.h"
#include <benchmark/benchmark.h>

namespace {

// Times three reads of one party's ledger: the dashboard with its newest rows and requests, a
// statement for 2024, and the whole list of transactions. MakeParty fills the database with INSERT
// ... SELECT statements and leaves the new party's id in g_party. PrepareParty then copies that id
// into the session, so it has to run before a timed call. RawEngine::Compare gets each read as a
// lambda whose result tells whether the expected rows came back, so a short or failed load does
// not pass as a fast one.
constexpr int kRows = 100000;
// Counted from that day, 730 days run to 2024-12-30 (365 in 2023 and 365 of the 366 in 2024), so
// the statement's range up to 2024-12-31 reaches the last of them.
constexpr int kDays = 730; // from 2023-01-01

int g_party = 0;

// The result is SQL text, not a date: it is spliced into the SELECT lists below, where the engine
// works it out for the generated rows.
QString DayOf(bool timed)
{
    return BenchSupport::DayAfter2023(kDays, timed);
}

// One party on a head of its own, its ledger rows (every fifth without a business date,
// every third a receipt found by its id), receipts, commissions and requests.
bool MakeParty()
{
    const int headId = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (1, 'PORTAL PARTY', 1)"),
        {}, QStringLiteral("AccountHeadID")));
    g_party = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive, AccountHeadID, CreditLimit) "
                       "VALUES (1, 'PORTAL PARTY', 1, 1, ?, 5000)"),
        {headId}, QStringLiteral("PartyID")));
    // Both ids are tested before the bulk inserts, because they are written into the SQL text of
    // those inserts and a failed insert would leave rows that belong to no party.
    if (headId <= 0 || g_party <= 0)
        return false;
    // The && chain stops at the first insert that fails, and the statistics are gathered last,
    // when all the rows are in. Row i = 6 has a LedgerDate (6 % 5 is 1), a debit of 60 and no
    // credit, and is a RECEIPT with RefID 7 and no RefNo; row 15 has no LedgerDate and a credit of
    // 150. RefID runs from 1 to 2000, in step with the 2,000 receipts inserted next. The modulo
    // signs keep a space after them: QString::arg would take "%5" for a place marker.
    return BenchSupport::Exec(
               QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, "
                              "Credit, RefType, RefID, RefNo, Description) ")
                   + BenchSupport::NumbersUpTo()
                   + QStringLiteral(" SELECT 1, 1, %1, CASE WHEN i % 5 = 0 THEN NULL ELSE %2 END, %3, "
                                    "CASE WHEN i % 2 = 0 THEN (i % 97) * 10 ELSE 0 END, "
                                    "CASE WHEN i % 2 = 1 THEN (i % 89) * 10 ELSE 0 END, "
                                    "CASE WHEN i % 3 = 0 THEN 'RECEIPT' ELSE 'JOURNAL' END, i % 2000 + 1, "
                                    "CASE WHEN i % 3 = 0 THEN NULL ELSE 'J-' || i END, 'row ' || i FROM n")
                         .arg(DayOf(true), DayOf(false))
                         .arg(headId),
               {kRows})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Receipt (TenantID, BranchID, PartyID, ReceiptNo, "
                                             "ReceiptDate, TotalAmount, IsCancelled) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral(" SELECT 1, 1, %1, 'RCT-' || i, %2, (i % 89) * 10, "
                                                   "CASE WHEN i % 41 = 0 THEN 1 ELSE 0 END FROM n")
                                        .arg(g_party)
                                        .arg(DayOf(true)),
                              {2000})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Commission (TenantID, PartyID, CommissionAmount, Status) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral(" SELECT 1, %1, i % 50, CASE WHEN i % 3 = 0 THEN 'PAID' "
                                                   "ELSE 'PENDING' END FROM n")
                                        .arg(g_party),
                              {500})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, RequestType, "
                                             "Subject, Status) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral(" SELECT 1, %1, 'SUPPORT', 'GENERAL', 'Help ' || i, "
                                                   "CASE WHEN i % 4 = 0 THEN 'APPROVED' ELSE 'PENDING' END FROM n")
                                        .arg(g_party),
                              {500})
        && BenchSupport::Analyze();
}

void PrepareParty()
{
    // The fill sets g_party, so the session's party can be assigned only after this call. The
    // portal functions timed below take no party argument.
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, MakeParty);
    gLoginScope = QStringLiteral("PARTY");
    gPartyID = g_party;
}

void BM_PortalDashboard(benchmark::State& state)
{
    PrepareParty();
    RawEngine::Compare(state, "the dashboard did not load", [] {
        const mdlPortalDashboard::Cards cards = mdlPortalDashboard::LoadCards(QDate(2024, 6, 30));
        QList<mdlPartyLedger::LedgerRow> rows;
        QString error;
        const bool loaded = mdlPartyLedger::NewestRows(20, &rows, &error);
        const QList<mdlPortalDashboard::RequestRow> requests = mdlPortalDashboard::RecentRequests(20);
        benchmark::DoNotOptimize(cards);
        // The counts tie the result to the fill: 20 of the 100,000 ledger rows, 20 of the 500
        // requests, and a card that counts every ledger row, those without a LedgerDate included.
        return loaded && rows.size() == 20 && requests.size() == 20 && cards.transactions == kRows;
    });
}
// Wall-clock time is used because a PostgreSQL server works in a process of its own, whose time
// the CPU time of this one would leave out.
BENCHMARK(BM_PortalDashboard)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PortalStatement(benchmark::State& state)
{
    PrepareParty();
    RawEngine::Compare(state, "the statement did not load", [] {
        mdlPartyLedger::Statement statement;
        QString error;
        // The ledger starts a year before this range, so the load meets rows older than the period
        // as well as those inside it.
        const bool loaded = mdlPartyLedger::LoadStatement(QDate(2024, 1, 1), QDate(2024, 12, 31), &statement, &error);
        benchmark::DoNotOptimize(statement);
        return loaded && !statement.rows.isEmpty();
    });
}
BENCHMARK(BM_PortalStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PortalTransactions(benchmark::State& state)
{
    PrepareParty();
    RawEngine::Compare(state, "the transactions did not load", [] {
        QList<mdlPartyLedger::LedgerRow> rows;
        QString error;
        // A limit of 0 asks for all the rows, which the size test against kRows confirms.
        const bool loaded = mdlPartyLedger::NewestRows(0, &rows, &error);
        benchmark::DoNotOptimize(rows);
        return loaded && rows.size() == kRows;
    });
}
BENCHMARK(BM_PortalTransactions)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The BENCHMARK lines register their functions during static initialisation, before main runs, so
// main has only to pass on the arguments.
int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
