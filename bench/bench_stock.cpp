// Stock movements over a large catalogue. Data: 100,000 products held in 3 branches
// (300,000 stock rows) and 1,000,000 stock-ledger rows. Budgets: StockIn and StockOut on the
// full tables within 1.2x of the same calls on fresh tables and within 2x of their raw
// statements; GetAvailableQuantity and CanIssueQuantity index seeks under 0.2 ms on SQLite;
// the first-expiry allocation of a line as fast with 10,000 batches as with 10.
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "inventory/mdlBatchFEFO.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryPolicy.h"
#include "schema/mdlSalesTableDefs.h"
#include "schema/mdlSecurityTables.h"
#include "schema/mdlStockCoreTables.h"
#include "schema/mdlStockTableDefs.h"
#include <QHash>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kLedgerRows = 1000000;
// Products past the catalogue hold the batches of the allocation benchmark.
constexpr int kFewBatchesProduct = kProducts + 1;
constexpr int kManyBatchesProduct = kProducts + 2;

const QString kCounter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

// The tables, the tenant's three branches and product 1, which the fresh runs move.
bool CreateTables()
{
    return db::EnsureTables(mdlSecurityTables::Tables() + mdlStockTableDefs::Tables() + mdlSalesTableDefs::Tables())
        && mdlStockCoreTables::EnsureStockCoreSchema() && BenchSupport::MakeSignedInTenantRows(3)
        && gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, "
                                                  "CostPrice, IsActive) VALUES (1, 1, 'P1', 'Product 1', 5, 1)"),
                                   {}, QStringLiteral("ProductID"))
        == 1;
}

bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the stock tables failed: %s", qPrintable(gConn.LastError()));
}

// The rest of the catalogue, its stock rows and the ledger, made once; product 1 keeps the
// rows the fresh runs made.
void FillStock()
{
    static const bool filled = [] {
        db::Transaction tx(gConn);
        Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, IsActive) ")
                + kCounter + QStringLiteral("SELECT 1, 1, 'P' || (i + 1), 'Product ' || (i + 1), 5, 1 FROM n"),
            {kProducts - 1});
        Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, "
                           "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive) "
                           "SELECT 1, b.i, p.ProductID, '', 1000000, 0, 1000000, 5, 5000000, 1 FROM tbl_Product p "
                           "CROSS JOIN (SELECT 1 AS i UNION ALL SELECT 2 UNION ALL SELECT 3) b WHERE p.ProductID > 1"));
        Run(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                           "ReferenceDocID, ReferenceDocNo, ProductID, QuantityMoved, CostPrice, Amount, "
                           "TransactionDate, Narration, CreatedBy, CreatedDate) ")
                + kCounter
                + QStringLiteral("SELECT 1, 1 + i % 3, 'IN', 'GRN', i, 'GRN-1', 1 + i % ?, 1, 5, 5, "
                                 "'2024-01-01 10:00:00', 'Bench', 1, '2024-01-01 10:00:00' FROM n"),
            {kLedgerRows, kProducts});
        // Every filled table, the catalogue too: a plan cached on the near-empty tables is dropped.
        return tx.Commit() && BenchSupport::Analyze();
    }();
    if (!filled)
        qFatal("filling the stock tables failed");
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, CreateTables);
}

// Argument: the tables (0 fresh, 1 full). The same product's row each time, so the two runs
// differ only in the size of the tables (the first receipt into fresh tables makes the row).
// A replay sets the row to the quantity it recorded and adds a ledger row, which leaves the next
// unit the same work: the two take turns.
void BM_StockIn(benchmark::State& state)
{
    PrepareDatabase();
    if (state.range(0) == 1)
        FillStock();
    RawEngine::CompareRepeatable(state, "StockIn failed", [] {
        return mdlInventory::StockIn(1, Currency::FromUnits(2), Currency::FromUnits(6), QStringLiteral("GRN"), 1,
                                     QStringLiteral("GRN-1"), 1, {}, {}, QStringLiteral("GRN GRN-1"));
    });
}

void BM_StockOut(benchmark::State& state)
{
    PrepareDatabase();
    if (state.range(0) == 1)
        FillStock();
    else
        mdlInventory::StockIn(1, Currency::FromUnits(1000000), Currency::FromUnits(5), QStringLiteral("GRN"), 1, {}, 2);
    RawEngine::CompareRepeatable(state, "StockOut failed", [] {
        return mdlInventory::StockOut(1, Currency::FromUnits(1), QStringLiteral("SALESINVOICE"), 1,
                                      QStringLiteral("SI-1"), 2, {}, QStringLiteral("Sales Invoice SI-1"), false);
    });
}
// The database is shared: both fresh runs go before the tables are filled.
BENCHMARK(BM_StockIn)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StockOut)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StockIn)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StockOut)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetAvailableQuantity(benchmark::State& state)
{
    PrepareDatabase();
    FillStock();
    int product = 0;
    RawEngine::CompareWandering(state, "GetAvailableQuantity failed", [&product] {
        product = product * 7 % kProducts + 1;
        return RawEngine::RanClean(
            [product] { benchmark::DoNotOptimize(mdlInventory::GetAvailableQuantity(product, 3)); });
    });
}
BENCHMARK(BM_GetAvailableQuantity)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The policy tables as the pricing engines lay them out, with a tenant-wide rule that refuses
// negative stock, so every check reads the branch's stock rows.
void RefuseNegativeStock()
{
    using namespace db;
    Index byProduct;
    byProduct.name = QStringLiteral("IX_ProductPolicy_Bench");
    byProduct.columns = QStringList{QStringLiteral("TenantID"), QStringLiteral("ProductID"), QStringLiteral("PolicyKey")};
    static const bool made =
        EnsureTables({{"tbl_GlobalPolicy", {Key("PolicyID"), Int("TenantID"), Text("PolicyKey", 50),
                                            Bit("AllowNegativeStock", "1")}, {}},
                      {"tbl_ProductPolicy", {Key("PolicyID"), Int("TenantID"), Int("ProductID"), Text("PolicyKey", 50),
                                             Bit("AllowNegativeStock", "1")}, {byProduct}}})
        && Run(QStringLiteral("INSERT INTO tbl_GlobalPolicy (TenantID, PolicyKey, AllowNegativeStock) "
                              "VALUES (1, 'OVER_SELL', 0)"));
    if (!made)
        qFatal("making the policy tables failed");
}

void BM_CanIssueQuantity(benchmark::State& state)
{
    PrepareDatabase();
    FillStock();
    RefuseNegativeStock();
    int product = 0;
    RawEngine::CompareWandering(state, "CanIssueQuantity failed", [&product] {
        product = product * 7 % kProducts + 1;
        return RawEngine::RanClean(
            [product] { benchmark::DoNotOptimize(mdlInventoryPolicy::CanIssueQuantity(product, 3, Currency::FromUnits(1))); });
    });
}
BENCHMARK(BM_CanIssueQuantity)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The product's batches (all with stock to spare, each received with its movement) and an
// invoice of branch 1 to issue from, made once per product.
int PrepareBatches(int product, int batches)
{
    static QHash<int, int> invoices;
    if (invoices.contains(product))
        return invoices.value(product);
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, FefoDate, Status) ") + kCounter
            + QStringLiteral("SELECT 1, ?, 'B' || i, '2090-01-01', '2090-01-01', 'ACTIVE' FROM n"),
        {batches, product});
    Run(QStringLiteral("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) "
                       "SELECT 1, 1, ProductID, BatchID, 1000000 FROM tbl_Batch WHERE ProductID = ?"),
        {product});
    Run(QStringLiteral("INSERT INTO tbl_BatchMovement (TenantID, BranchID, BatchID, ProductID, MovementType, Quantity, "
                       "ReferenceType, ReferenceID, ReferenceLineID) "
                       "SELECT 1, 1, BatchID, ProductID, 'GRN_IN', 1000000, 'GRN', BatchID, 1 FROM tbl_Batch "
                       "WHERE ProductID = ?"),
        {product});
    const qint64 invoice = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, Status) VALUES (1, 1, 'POSTED')"), {},
        QStringLiteral("InvoiceID"));
    if (invoice <= 0 || !tx.Commit())
        qFatal("preparing the batches failed: %s", qPrintable(gConn.LastError()));
    // Statistics as a running database keeps them, so the planner knows the batches and their
    // movements are many: a plan the session cached on the empty movements would scan them all.
    if (!BenchSupport::AnalyzeTables({"tbl_Batch", "tbl_StockBatchBalance", "tbl_BatchMovement"}))
        qFatal("analysing the batches failed: %s", qPrintable(gConn.LastError()));
    invoices.insert(product, static_cast<int>(invoice));
    return static_cast<int>(invoice);
}

// Argument: the product's batches. Each unit allocates a new line of 3.
void BM_AllocateBatchesFEFO(benchmark::State& state)
{
    PrepareDatabase();
    const int batches = static_cast<int>(state.range(0));
    const int product = batches > 10 ? kManyBatchesProduct : kFewBatchesProduct;
    const int invoice = PrepareBatches(product, batches);
    static int line = 0;
    RawEngine::Compare(state, "AllocateBatchesFEFO failed", [&] {
        return mdlBatchFEFO::AllocateBatchesFEFO(invoice, ++line, product, Currency::FromUnits(3));
    });
}
BENCHMARK(BM_AllocateBatchesFEFO)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
