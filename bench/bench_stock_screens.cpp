// The stock screens' queries over a large catalogue. Data: 100,000 products held in 3
// branches with reservations and packs, and 1,000,000 stock-ledger rows (1,000 products,
// 1,000 movements each over three years). Budgets: the stock levels list (counted and
// totalled, and the 40 rows its screen shows read), aging and reorder alerts within 1.5x of
// their raw statements; a product's ledger (balance brought forward and one month) under
// 50 ms, and its whole history's first page within 1.5x; an opening stock post of 10,000 lines at the same cost per line as one of 100.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "inventory/mdlOpeningStock.h"
#include "inventory/mdlProductLedger.h"
#include "inventory/mdlStockAging.h"
#include "inventory/mdlStockLevels.h"
#include "services/mdlPermission.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kLedgerProducts = 1000;
constexpr int kLedgerRows = 1000000;

const QString kCounter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the stock tables failed: %s", qPrintable(gConn.LastError()));
}

bool Fill()
{
    // Stock is held in three branches; the opening stock goes to branch 2.
    if (!BenchSupport::MakeSignedInTenantRows(3))
        return false;
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, UnitOfMeasure, CostPrice, "
                       "ReorderLevel, MinStock, MaxStock, IsActive) ")
            + kCounter + QStringLiteral("SELECT 1, 1, 'P' || i, 'Product ' || i, 'PCS', 5, i % 50, 5, 100, 1 FROM n"),
        {kProducts});
    Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, "
                       "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive) "
                       "SELECT 1, b.i, p.ProductID, '', p.ProductID % 60, 0, p.ProductID % 60, 5, "
                       "5 * (p.ProductID % 60), 1 FROM tbl_Product p "
                       "CROSS JOIN (SELECT 1 AS i UNION ALL SELECT 2 UNION ALL SELECT 3) b"));
    Run(QStringLiteral("INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity, Status) "
                       "SELECT 1, 1, ProductID, 2.5, 'ACTIVE' FROM tbl_Product WHERE ProductID % 10 = 0"));
    Run(QStringLiteral("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsActive) "
                       "SELECT 1, ProductID, 'BOX', 12, 1 FROM tbl_Product WHERE ProductID % 4 = 0"));
    // One movement a day for each ledger product from 2023 on: two in, one out.
    const QDate first(2023, 1, 1);
    for (int day = 0; day < kLedgerRows / kLedgerProducts; ++day) {
        const QString when = db::DateText(first.addDays(day)) + QStringLiteral(" 10:00:00");
        Run(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                           "ReferenceDocID, ReferenceDocNo, ProductID, QuantityMoved, CostPrice, Amount, "
                           "TransactionDate, Narration, CreatedBy, CreatedDate) ")
                + kCounter
                + QStringLiteral("SELECT 1, 1 + i % 3, 'IN', 'GRN', i, 'GRN-1', "
                                 "(SELECT MIN(ProductID) FROM tbl_Product) + i - 1, ?, 5, 5, ?, 'Bench', 1, ? FROM n"),
            {kLedgerProducts, day % 3 == 2 ? -1 : 2, when, when});
    }
    if (!tx.Commit())
        return false;
    return BenchSupport::AnalyzeTables(
        {"tbl_Product", "tbl_Stock", "tbl_StockLedger", "tbl_StockReservation", "tbl_ProductUOM"});
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    // The opening stock post needs its right; the system scope has every one.
    gLoginScope = QStringLiteral("SUPER");
}

int ProductId(int n)
{
    static const int first = ExecScalar(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1")).toInt();
    return first + n;
}

void BM_StockLevels(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "LoadStockLevels failed", [] {
        RowsOnDemand<mdlStockLevels::Row> rows;
        mdlStockLevels::Totals totals;
        QString error;
        const bool loaded = mdlStockLevels::LoadStockLevels({}, &rows, &error, &totals) && rows.size() == kProducts;
        BenchSupport::ReadShownRows(rows, 40);
        return loaded;
    });
}
BENCHMARK(BM_StockLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A wandering product's ledger over the range, as its screen shows it: the totals and the first rows.
void TimeProductLedger(benchmark::State& state, const QDate& from, const QDate& to)
{
    PrepareDatabase();
    int n = 0;
    RawEngine::CompareWandering(state, "LoadProductLedger failed", [&n, from, to] {
        n = (n * 7 + 1) % kLedgerProducts;
        mdlProductLedger::Ledger ledger;
        QString error;
        const bool loaded = mdlProductLedger::LoadProductLedger(ProductId(n), from, to, &ledger, &error);
        BenchSupport::ReadShownRows(ledger.movements, 40);
        return loaded && !ledger.movements.isEmpty();
    });
}

void BM_ProductLedgerMonth(benchmark::State& state)
{
    TimeProductLedger(state, QDate(2024, 6, 1), QDate(2024, 6, 30));
}
BENCHMARK(BM_ProductLedgerMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// A product's whole history.
void BM_ProductLedgerFirstPage(benchmark::State& state)
{
    TimeProductLedger(state, QDate(2023, 1, 1), QDate(2025, 12, 31));
}
BENCHMARK(BM_ProductLedgerFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockAging(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "GetStockAging failed", [] {
        QList<mdlStockAging::AgingRow> rows;
        QString error;
        return mdlStockAging::GetStockAging(&rows, &error) && !rows.isEmpty();
    });
}
BENCHMARK(BM_StockAging)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReorderAlerts(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "GetReorderAlerts failed", [] {
        QList<mdlStockAging::AlertRow> rows;
        QString error;
        return mdlStockAging::GetReorderAlerts(&rows, &error) && !rows.isEmpty();
    });
}
BENCHMARK(BM_ReorderAlerts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Argument: lines per batch. Each unit saves, approves and posts a new batch to branch 2;
// items per second is the cost per line.
void BM_OpeningStockPost(benchmark::State& state)
{
    PrepareDatabase();
    const int lines = static_cast<int>(state.range(0));
    mdlOpeningStock::Batch draft;
    draft.branchID = 2;
    for (int i = 0; i < lines; ++i)
        draft.lines.append({ProductId(i * (kProducts / lines)), {}, {}, Currency::FromUnits(10 + i % 7),
                            Currency::FromUnits(3)});
    RawEngine::Compare(state, "opening stock post failed", [&draft] {
        mdlOpeningStock::Batch batch = draft;
        QString message;
        int posted = 0;
        return mdlOpeningStock::SaveDraft(&batch, &message) && mdlOpeningStock::Approve(batch.batchID, &message)
            && mdlOpeningStock::Post(batch.batchID, &posted, &message) && posted == static_cast<int>(batch.lines.size());
    });
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_OpeningStockPost)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
