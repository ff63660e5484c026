// Sales invoices: the save and the post of a 20-line tax invoice with 200,000 ledger and
// 200,000 stock-ledger rows present, and the entry's last-sale hint and outstanding balance
// over 100,000 invoices. Budgets: save plus post under 5 ms on SQLite, the 10,000th invoice
// within 1.2x of the first; the hint and the balance within 1.5x of the raw engine.
#include "BenchInvoices.h"
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSaleHints.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesDocument.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 20;
constexpr int kLedgerRows = 200000;
constexpr int kInvoices = 100000;
constexpr int kCustomers = 2000;
constexpr int kHistoryProducts = 500;
constexpr int kInvoices10k = 10000;
constexpr int kSample = 200;

int FirstId(const QString& sql)
{
    return ExecScalar(sql).toInt();
}

// The first of the products the earlier invoices sold.
int HistoryProduct()
{
    return FirstId(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product WHERE ProductCode LIKE 'HP%'"));
}

// The day `i % 700` days after 1 January 2025, in SQL.
QString SpreadDate()
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return QStringLiteral("(DATE '2025-01-01' + i % 700)");
    return QStringLiteral("date('2025-01-01', '+' || (i % 700) || ' days')");
}

bool Fill()
{
    using BenchSupport::Exec;
    const QString n = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    const bool filled =
        Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) ") + n
                 + QStringLiteral("SELECT 1, 'BENCH CUSTOMER ' || i, 1, 1 FROM n"),
             {kCustomers})
        && Exec(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, "
                               "PurchasePrice, SalesPrice, TaxRate, IsActive) ")
                    + n
                    + QStringLiteral("SELECT 1, 1, CASE WHEN i <= ? THEN 'SB' ELSE 'HP' END || i, 'Sold ' || i, 4, 4, 10, "
                                     "0, 1 FROM n"),
                {kLines + kHistoryProducts, kLines})
        && Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, "
                               "QuantityAvailable, CostPrice, StockValue, IsActive) SELECT 1, 1, ProductID, 10000000, 0, "
                               "10000000, 4, 40000000, 1 FROM tbl_Product WHERE ProductCode LIKE 'SB%'"))
        && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
                               "RefType, RefID) ")
                    + n
                    + QStringLiteral("SELECT 1, 1, '2025-01-01 10:00:00', 1, CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END, "
                                     "CASE WHEN i % 2 = 1 THEN 10 ELSE 0 END, 'BENCH', i FROM n"),
                {kLedgerRows})
        && Exec(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                               "ReferenceDocID, ProductID, QuantityMoved, TransactionDate) ")
                    + n + QStringLiteral("SELECT 1, 1, 'IN', 'BENCH', i, 1 + i % 500, 1, '2025-01-01 10:00:00' FROM n"),
                {kLedgerRows})
        // A tenth drafts, a twentieth void; a line of one of 500 products each.
        && Exec(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, InvoiceDate, "
                               "InvoiceType, Status, Total, AmountPaid, BalanceAmount) ")
                    + n
                    + QStringLiteral("SELECT 1, 1, 'HIST-' || i, (SELECT MIN(PartyID) FROM tbl_Party WHERE PartyName "
                                     "LIKE 'BENCH CUSTOMER%') + i % ?, %1, 'TAX', CASE WHEN i % 10 = 0 THEN 'DRAFT' "
                                     "WHEN i % 20 = 1 THEN 'VOID' ELSE 'POSTED' END, 100, i % 100, 100 - i % 100 FROM n")
                          .arg(SpreadDate()),
                {kInvoices, kCustomers})
        && Exec(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, UnitPrice) SELECT "
                               "InvoiceID, ? + InvoiceID % ?, 1 + InvoiceID % 5, 20 FROM tbl_SalesInvoice "
                               "WHERE InvoiceNo LIKE 'HIST-%'"),
                {HistoryProduct(), kHistoryProducts});
    return filled && tx.Commit() && BenchSupport::Analyze();
}


// The 20-line invoice the entry screen would build for the first customer.
const mdlSalesDocument::SalesDocument& Invoice()
{
    static const mdlSalesDocument::SalesDocument invoice = [] {
        BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
        BenchSupport::SignIn(QStringLiteral("SUPER"));
        mdlSalesDocument::SalesDocument doc = BenchInvoices::NewInvoice(
            FirstId(QStringLiteral("SELECT MIN(PartyID) FROM tbl_Party WHERE PartyName LIKE 'BENCH CUSTOMER%'")));
        for (auto rs = OpenRS(QStringLiteral("SELECT ProductID, ProductCode FROM tbl_Product WHERE ProductCode LIKE 'SB%' "
                                             "ORDER BY ProductID"));
             rs && !rs->Eof(); rs->MoveNext()) {
            const QString code = rs->Text(QStringLiteral("ProductCode"));
            if (!BenchInvoices::AddLine(doc, rs->Int(QStringLiteral("ProductID")), code, code, QStringLiteral("2")))
                qFatal("the benchmark line was refused");
        }
        doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
        if (doc.lines.size() != kLines)
            qFatal("the benchmark invoice has %lld lines", static_cast<long long>(doc.lines.size()));
        return doc;
    }();
    return invoice;
}

bool SaveAndPost()
{
    const int id = mdlSales::SaveSalesDocument(Invoice(), [](const QString&, QString*) { return false; });
    return id > 0 && mdlSales::PostSalesInvoice(id);
}

void BM_SaveAndPostInvoice(benchmark::State& state)
{
    Invoice();
    // A replay saves and posts an invoice of its own, under the id it draws and the recorded number
    // (an invoice's number has no unique key), with the same lines out of the same stock: the next
    // invoice does the same work, so the two take turns.
    RawEngine::CompareRepeatable(state, "an invoice was not saved and posted", SaveAndPost);
}
BENCHMARK(BM_SaveAndPostInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenThousandInvoices(benchmark::State& state)
{
    Invoice();
    BenchSupport::TimeFirstAndLast(state, kInvoices10k, kSample, "an invoice was not saved and posted",
                                   [](int) { return SaveAndPost(); });
}
BENCHMARK(BM_TenThousandInvoices)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Argument 0: the hint for the chosen customer; 1: without a customer; 2: the outstanding balance.
void BM_EntryHints(benchmark::State& state)
{
    Invoice();
    const int customer = Invoice().customerId + 7;
    const int product = HistoryProduct() + 7;
    const int which = int(state.range(0));
    static const char* const labels[] = {"last sale to the customer", "last sale", "outstanding"};
    state.SetLabel(labels[which]);
    // One short read: the hint's text is the program's own work, shown apart.
    RawEngine::CompareOwnWork(state, "the hint failed", [&] {
        if (which == 2)
            return mdlSaleHints::GetCustomerOutstanding(customer) > Currency();
        return !mdlSaleHints::GetLastSaleHint(product, which == 0 ? customer : 0).isEmpty();
    });
}
BENCHMARK(BM_EntryHints)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
