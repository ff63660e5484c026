// Inventory postings and pricing look-ups over large tables. Data: 100,000 products in 3
// branches (300,000 stock rows), 500,000 purchase-order lines, 1,000,000 ledger rows and
// 10,000 posted sales invoices. Budgets: GenerateReorderSuggestions under 2 s on SQLite and
// within 1.5x of its raw statements (it writes its 82,500 suggestions under a progress dialog),
// the reorder list's first rows after it under 0.5 s; a back-fill batch after 10,000 invoices within 1.2x of
// the first batch; the status report within 1.5x of its raw counts; GetLastPurchasePrice and
// GetQuantityBreak index seeks under 1 ms.
#include "RawEngine.h"
#include "inventory/mdlInventoryGLBackfill.h"
#include "inventory/mdlProductHints.h"
#include "pricing/mdlQuantityBreaks.h"
#include "inventory/mdlReorderSuggestions.h"
#include "reports/mdlReorderOrders.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kOrderLines = 500000;
constexpr int kLedgerRows = 1000000;
constexpr int kInvoices = 10000;
constexpr int kBackfillBatch = 100;

const QString kCounter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the tables failed: %s", qPrintable(gConn.LastError()));
}

// Products (a quarter of them at or below their level in each branch), their stock rows,
// orders of 5 lines each, quantity breaks and a ledger of unrelated rows.
bool Fill()
{
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, PurchasePrice, "
                       "ReorderLevel, MaxStock, IsActive) ")
            + kCounter + QStringLiteral("SELECT 1, 1, 'BP' || i, 'Product ' || i, 5, 10, 100, 1 FROM n"),
        {kProducts});
    Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, IsActive) "
                       "SELECT 1, b.i, p.ProductID, '', (p.ProductID + b.i) % 40, 1 FROM tbl_Product p "
                       "CROSS JOIN (SELECT 1 AS i UNION ALL SELECT 2 UNION ALL SELECT 3) b WHERE p.TenantID = 1"));
    Run(QStringLiteral("INSERT INTO tbl_PurchaseOrder (TenantID, PODate, Status) ") + kCounter
            + QStringLiteral("SELECT 1, '2025-01-01', 'APPROVED' FROM n"),
        {kOrderLines / 5});
    Run(QStringLiteral("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, UnitPrice) ") + kCounter
            + QStringLiteral("SELECT (SELECT MIN(PurchaseOrderID) FROM tbl_PurchaseOrder) + (i - 1) / 5, "
                             "(SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1) + i % ?, 4 + i % 7 FROM n"),
        {kOrderLines, kProducts});
    Run(QStringLiteral("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct, IsActive) "
                       "SELECT 1, ProductID, b.q, b.q / 10, 1 FROM tbl_Product p CROSS JOIN "
                       "(SELECT 10 AS q UNION ALL SELECT 50 UNION ALL SELECT 100) b WHERE p.TenantID = 1"));
    Run(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, "
                       "RefID) ")
            + kCounter + QStringLiteral("SELECT 1, 1, '2025-01-01 10:00:00', 1, 1, 0, 'BENCH', i FROM n"),
        {kLedgerRows});
    if (!tx.Commit())
        return false;
    return BenchSupport::AnalyzeTables({"tbl_Product", "tbl_Stock", "tbl_PurchaseOrder", "tbl_PurchaseOrderLine",
                                        "tbl_QuantityBreak", "tbl_Ledger"});
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

int ProductId(int n)
{
    static const int first = ExecScalar(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1")).toInt();
    return first + n % kProducts;
}

void BM_GenerateReorderSuggestions(benchmark::State& state)
{
    PrepareDatabase();
    // Each run replaces the open suggestions, whatever the replays left.
    RawEngine::CompareRepeatable(state, "GenerateReorderSuggestions failed",
                                 [] { return mdlReorderSuggestions::GenerateReorderSuggestions() > 0; });
    BenchSupport::MarkUnderProgress(state);
}
BENCHMARK(BM_GenerateReorderSuggestions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The reorder list after a generation: its count and the rows a screen shows first, with their suppliers.
void BM_ReorderListFirstRows(benchmark::State& state)
{
    PrepareDatabase();
    static const bool generated = mdlReorderSuggestions::GenerateReorderSuggestions() > 0;
    if (!generated)
        return BenchSupport::Fail(state, "GenerateReorderSuggestions failed");
    RawEngine::CompareOwnWork(state, "the reorder list failed", [] {
        RowsOnDemand<mdlReorderOrders::Suggestion> rows;
        QString error;
        if (!mdlReorderOrders::Load(&rows, &error))
            return false;
        BenchSupport::ReadShownRows(rows, 40);
        return rows.size() > 0;
    });
}
BENCHMARK(BM_ReorderListFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetLastPurchasePrice(benchmark::State& state)
{
    PrepareDatabase();
    int n = 0;
    RawEngine::CompareWandering(state, "GetLastPurchasePrice failed", [&n] {
        n = (n * 7 + 1) % kProducts;
        return mdlProductHints::GetLastPurchasePrice(ProductId(n)) > Currency();
    });
}
BENCHMARK(BM_GetLastPurchasePrice)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetQuantityBreak(benchmark::State& state)
{
    PrepareDatabase();
    int n = 0;
    RawEngine::CompareWandering(state, "GetQuantityBreak failed", [&n] {
        n = (n * 7 + 1) % kProducts;
        Currency special;
        return mdlQuantityBreaks::GetQuantityBreak(ProductId(n), Currency::FromUnits(60), &special) > Currency();
    });
}
BENCHMARK(BM_GetQuantityBreak)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A batch of posted invoices without ledger rows, each with one line.
void AddUnpostedInvoices(int count)
{
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, InvoiceDate, Status, "
                       "SubTotal, TaxAmount, Total) ")
            + kCounter + QStringLiteral("SELECT 1, 1, 'BSI-' || i, 0, '2025-02-01', 'POSTED', 100, 10, 110 FROM n"),
        {count});
    Run(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity) "
                       "SELECT i.InvoiceID, ?, 2 FROM tbl_SalesInvoice i WHERE i.TenantID = 1 AND NOT EXISTS "
                       "(SELECT 1 FROM tbl_SalesInvoiceLine l WHERE l.InvoiceID = i.InvoiceID)"),
        {ProductId(1)});
    if (!tx.Commit())
        qFatal("adding invoices failed");
}

// Argument: invoices back-filled before (0, then 10,000). Each unit back-fills a new batch.
// The raw replay adds batches it does not post, so the count is fixed: a second run of the
// loop would find them.
void BM_BackfillSalesInvoiceGL(benchmark::State& state)
{
    PrepareDatabase();
    static bool grown = false;
    if (state.range(0) > 0 && !grown) {
        AddUnpostedInvoices(kInvoices);
        mdlInventoryGLBackfill::BackfillSalesInvoiceGL();
        grown = true;
    }
    RawEngine::Compare(state, "BackfillSalesInvoiceGL failed", [] {
        AddUnpostedInvoices(kBackfillBatch);
        const mdlInventoryGLBackfill::BackfillResult result = mdlInventoryGLBackfill::BackfillSalesInvoiceGL();
        return result.error.isEmpty() && result.posted == kBackfillBatch;
    });
}
BENCHMARK(BM_BackfillSalesInvoiceGL)
    ->Arg(0)
    ->Arg(kInvoices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_GetInventoryGLStatus(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "GetInventoryGLStatus failed", [] {
        return RawEngine::RanClean([] { benchmark::DoNotOptimize(mdlInventoryGLBackfill::GetInventoryGLStatus()); });
    });
}
BENCHMARK(BM_GetInventoryGLStatus)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
