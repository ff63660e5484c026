// A customer's statement and the receivables aging over 100,000 sales invoices (with 50,000
// receipts and 10,000 credit notes) of 1,000 customers over two years. Budget: within 1.5x
// of the same statements run directly on the engine, on SQLite and on PostgreSQL.
#include "RawEngine.h"
#include "reports/mdlPartyStatement.h"
#include "reports/mdlReceivablesAging.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 1000;
constexpr int kInvoices = 100000;
constexpr int kReceipts = 50000;
constexpr int kCreditNotes = 10000;
constexpr int kDays = 730; // from 2023-01-01

int g_firstCustomer = 0;

// Document i belongs to customer i % kCustomers; the other properties of a document take
// moduli prime to kCustomers, so every customer has some of each.

QString DayOf(bool timed)
{
    return BenchSupport::DayAfter2023(kDays, timed);
}

bool Fill(const QString& insert, const QString& select, int rows)
{
    return gConn.Execute(insert + QStringLiteral(" WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                 "WHERE i < ?) ") + select,
                         {rows});
}

// The documents settle as a database in use has them: SQLite's log written back, the
// planner's statistics of PostgreSQL gathered.
bool Settle()
{
    return gConn.GetBackend() == db::Backend::PostgreSQL ? BenchSupport::Exec(QStringLiteral("ANALYZE"))
                                                         : BenchSupport::EmptyWriteAheadLog();
}

bool MakeDocuments()
{
    if (!Fill(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive)"),
              QStringLiteral("SELECT 1, 'CUSTOMER ' || i, 1, 1 FROM n"), kCustomers))
        return false;
    g_firstCustomer = ExecScalar(QStringLiteral("SELECT MIN(PartyID) FROM tbl_Party")).toInt();
    const QString customer = QStringLiteral("%1 + i % %2").arg(g_firstCustomer).arg(kCustomers);
    return Fill(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, CustomerID, InvoiceNo, InvoiceDate, "
                               "InvoiceType, Status, Total, BalanceAmount)"),
                QStringLiteral("SELECT 1, 1 + i % 3, %1, 'INV-' || i, %2, "
                               "CASE WHEN i % 33 = 0 THEN 'QUOTATION' ELSE 'TAX' END, "
                               "CASE WHEN i % 19 = 0 THEN 'DRAFT' WHEN i % 47 = 1 THEN 'VOID' ELSE 'POSTED' END, "
                               "(i % 97) * 10 + 0.25, CASE WHEN i % 3 = 0 THEN 0 ELSE (i % 97) * 10 + 0.25 END FROM n")
                    .arg(customer, DayOf(false)),
                kInvoices)
        && Fill(QStringLiteral("INSERT INTO tbl_Receipt (TenantID, BranchID, PartyID, ReceiptNo, ReceiptDate, "
                               "TotalAmount, IsCancelled)"),
                QStringLiteral("SELECT 1, 1, %1, 'RCT-' || i, %2, (i % 89) * 10, CASE WHEN i % 41 = 0 THEN 1 ELSE 0 END "
                               "FROM n")
                    .arg(customer, DayOf(true)),
                kReceipts)
        && Fill(QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, BranchID, CustomerID, CreditNoteNo, CreditDate, "
                               "Status, Total)"),
                QStringLiteral("SELECT 1, 1, %1, 'CN-' || i, %2, CASE WHEN i % 11 = 0 THEN 'VOID' ELSE 'ISSUED' END, "
                               "(i % 13) * 5 FROM n")
                    .arg(customer, DayOf(true)),
                kCreditNotes)
        && Settle();
}

void PrepareDatabase()
{
    // The statement reads the till's sales beside the invoices: the database is a new one made whole.
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, MakeDocuments);
}

void BM_CustomerStatement(benchmark::State& state)
{
    PrepareDatabase();
    int k = 0;
    RawEngine::CompareWandering(state, "the statement did not load", [&k] {
        k = (k + 7) % kCustomers; // wander over the customers
        mdlPartyStatement::Statement s;
        QString error;
        const bool loaded = mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, g_firstCustomer + k, {},
                                                    QDate(2024, 1, 1), QDate(2024, 12, 31), &s, &error);
        benchmark::DoNotOptimize(s);
        return loaded && !s.lines.isEmpty();
    });
}
BENCHMARK(BM_CustomerStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReceivablesAging(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the aging did not load", [] {
        mdlReceivablesAging::Aging aging;
        QString error;
        const bool loaded = mdlReceivablesAging::Load(QDate(2024, 12, 31), &aging, &error);
        benchmark::DoNotOptimize(aging);
        return loaded && aging.customers.size() == kCustomers;
    });
}
BENCHMARK(BM_ReceivablesAging)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
