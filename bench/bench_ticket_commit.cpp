// Committing a ticket invoice of ten air-ticket lines: commissions, totals, the 32 ledger
// rows of its posting and the status, in one transaction. Budget: a flat cost per commit
// while the ledger grows, the 10,000th within 1.2 times the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketCommit.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 10;
int g_customer = 0;
int g_supplier = 0;
int g_agent = 0;

int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

int Party(const QString& name, int percent)
{
    const int head = Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (1, ?, 1)"),
                            {name}, QStringLiteral("AccountHeadID"));
    return Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, CommissionPercent, IsActive) "
                                 "VALUES (1, ?, ?, ?, 1)"),
                  {name, head, percent}, QStringLiteral("PartyID"));
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, [] {
        g_customer = Party(QStringLiteral("BENCH CUSTOMER"), 0);
        g_supplier = Party(QStringLiteral("BENCH SUPPLIER"), 0);
        g_agent = Party(QStringLiteral("BENCH AGENT"), 3);
        return g_agent > 0;
    });
    // Rights are not what is measured.
    gLoginScope = QStringLiteral("SUPER");
}

// A DRAFT invoice of ten lines as the line saves leave it; half the lines carry their
// own agent commission, the other half derive it at the commit.
int MakeInvoice()
{
    static int number = 0;
    db::Transaction tx(gConn);
    const int invoice = Insert(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, "
                                              "CustomerPartyID, Status, TotalCost, TotalSelling, TotalProfit) "
                                              "VALUES (1, 1, ?, '2026-03-05', ?, 'DRAFT', 5000, 6000, 1000)"),
                               {QStringLiteral("INV-B%1").arg(++number), g_customer}, QStringLiteral("InvoiceID"));
    for (int line = 1; line <= kLines && invoice > 0; ++line)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, LineNo1, TicketNo, "
                                          "AirlineID, SupplierPartyID, AgentPartyID, Sector, PaxName, MarketFare, "
                                          "SupplierAmount, SellingPrice, Profit, AgentCommission, Status) "
                                          "VALUES (1, ?, 'TICKET', ?, ?, 1, ?, ?, 'AAA-BBB', 'PAX', 450, 500, 600, 100, ?, 'SOLD')"),
                           {invoice, line, QStringLiteral("176-%1").arg(line), g_supplier, g_agent, line % 2 ? 12 : 0}))
            return 0;
    return invoice > 0 && tx.Commit() ? invoice : 0;
}

bool Commit(int invoice)
{
    QString message;
    return mdlTicketCommit::CommitTicketInvoice(invoice, message);
}

// One invoice committed again and again: each commit replaces the invoice's rows, as a replay
// does, so the two take turns. Working out its commissions and narrations is the program's own
// work, shown apart.
void BM_CommitTicketInvoice(benchmark::State& state)
{
    PrepareDatabase();
    const int invoice = MakeInvoice();
    RawEngine::CompareOwnWork(state, "the invoice was not committed", [invoice] { return Commit(invoice); },
                              RawEngine::Turns::Always);
}
BENCHMARK(BM_CommitTicketInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 invoices committed in a row: the commit of the first and the last thousand; each
// invoice's draft is made before its commit, untimed.
void BM_TenThousandCommits(benchmark::State& state)
{
    PrepareDatabase();
    int invoice = 0;
    BenchSupport::TimeFirstAndLast(
        state, 10000, 1000, "an invoice was not committed", [&invoice](int) { return Commit(invoice); },
        [&invoice](int) { return (invoice = MakeInvoice()) > 0; });
}
BENCHMARK(BM_TenThousandCommits)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
