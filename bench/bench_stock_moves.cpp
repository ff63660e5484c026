// The stock movement documents at size. Data: 100,000 products, 10,000 of them with stock
// in branch 1, and 100,000 batches with their balances in two branches. Budgets: a stock
// take's Load Stock and its Approve over the 10,000 products each under 1 s on SQLite;
// the batch list within 1.5x of its raw statement; a 50-line transfer saved and posted
// 5,000 times, the last within 1.2x of the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "inventory/mdlBatchList.h"
#include "inventory/mdlStockTake.h"
#include "inventory/mdlStockTransfer.h"
#include <benchmark/benchmark.h>

namespace {

// The checks below lean on these sizes: Approve must report kCounted lines applied and the batch
// list must return kBatches rows, so a change to what Fill inserts has to keep them in step.
constexpr int kProducts = 100000;
constexpr int kCounted = 10000;
constexpr int kBatches = 100000;

// The inserts run as one && chain, so the first that fails skips the rest and the commit. Their
// order matters: stock and batches take their product ids from tbl_Product, and the balances are
// made from tbl_Batch.
bool Fill()
{
    using BenchSupport::Exec;
    using BenchSupport::NumbersUpTo;
    db::Transaction tx(gConn);
    // Batches fall on 1,000 products, 100 each: i = 1 and i = 1001 both land on the lowest
    // ProductID plus 1. Every batch gets a balance of 3.5 in both branches, 200,000 balance rows
    // in all, and the later update leaves one batch in ten without an expiry date.
    const bool filled =
        Exec(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, UnitOfMeasure, "
                            "CostPrice, IsActive) ")
                 + NumbersUpTo() + QStringLiteral("SELECT 1, 1, 'P' || i, 'Product ' || i, 'PCS', 5, 1 FROM n"),
             {kProducts})
        && Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, "
                               "QuantityAvailable, CostPrice, StockValue, IsActive) SELECT 1, 1, ProductID, 1000000, 0, "
                               "1000000, 5, 5000000, 1 FROM tbl_Product WHERE TenantID = 1 ORDER BY ProductID LIMIT ?"),
                {kCounted})
        && Exec(QStringLiteral("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, UnitCost, Status) ")
                    + NumbersUpTo()
                    + QStringLiteral("SELECT 1, (SELECT MIN(ProductID) FROM tbl_Product) + i % 1000, 'B' || i, ?, 5, "
                                     "'ACTIVE' FROM n"),
                {kBatches, db::DateText(QDate::currentDate().addDays(45))})
        // Apart from the insert: PostgreSQL types a value under CASE as text, not as the column's date.
        && Exec(QStringLiteral("UPDATE tbl_Batch SET ExpiryDate = NULL WHERE BatchID % 10 = 0"))
        && Exec(QStringLiteral("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) "
                               "SELECT 1, b.i, ProductID, BatchID, 3.5 FROM tbl_Batch "
                               "CROSS JOIN (SELECT 1 AS i UNION ALL SELECT 2) b"))
        && Exec(QStringLiteral("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (1, 1)"))
        // Branch 1 is the login branch; the template may not hold it yet.
        && Exec(QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) SELECT 1, 'BENCH MAIN', 1 "
                               "WHERE NOT EXISTS (SELECT 1 FROM tbl_Branch WHERE BranchID = 1)"))
        && Exec(QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (1, 'BENCH NORTH', 1)"));
    // The statistics are gathered only after the commit, over the filled tables.
    return filled && tx.Commit() && BenchSupport::Analyze();
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER"); // every right
}

// Returns the saved cycle's id, or 0 when the save fails; the message is dropped here.
int NewCycle()
{
    mdlStockTake::Cycle cycle;
    cycle.date = QDate::currentDate();
    QString message;
    return mdlStockTake::SaveCycle(&cycle, &message) ? cycle.stockTakeID : 0;
}

void BM_StockTakeLoad(benchmark::State& state)
{
    PrepareDatabase();
    const int cycle = NewCycle();
    // The cycle is made once, outside the measured call, so each run loads stock into the same
    // cycle.
    RawEngine::Compare(state, "LoadStock failed", [cycle] {
        QString message;
        return mdlStockTake::LoadStock(cycle, 0, &message);
    });
}
BENCHMARK(BM_StockTakeLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Each unit approves a loaded cycle whose every line was counted one over the system.
void BM_StockTakeApprove(benchmark::State& state)
{
    PrepareDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass approves a cycle of its own, made and loaded while the timer is paused, so
        // that only Approve is measured.
        const int cycle = NewCycle();
        QString message;
        // The count is written straight to the lines, so Variance has to be set along with
        // PhysicalQuantity: a system quantity of 1,000,000 becomes a count of 1,000,001 with a
        // variance of 1.
        if (!mdlStockTake::LoadStock(cycle, 0, &message)
            || !BenchSupport::Exec(QStringLiteral("UPDATE tbl_StockTakeLine SET PhysicalQuantity = SystemQuantity + 1, "
                                                  "Variance = 1 WHERE StockTakeID = ?"),
                                   {cycle})) {
            BenchSupport::Fail(state, "preparing the count failed");
            return;
        }
        state.ResumeTiming();
        int applied = 0;
        // Success alone is not enough: an approval that applied fewer than the 10,000 stocked
        // products would give a flattering time.
        if (!mdlStockTake::Approve(cycle, &applied, &message) || applied != kCounted) {
            BenchSupport::Fail(state, "Approve failed");
            return;
        }
    }
}
BENCHMARK(BM_StockTakeApprove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BatchList(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "ListBatches failed", [] {
        QString error;
        const auto table = mdlBatchList::ListBatches({}, &error);
        // One row per batch is expected although each batch has balances in two branches; a list
        // that was cut short or doubled per branch fails here.
        return table && table->rows.size() == kBatches;
    });
}
BENCHMARK(BM_BatchList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Transfer50Lines(benchmark::State& state)
{
    PrepareDatabase();
    const int first = ExecScalar(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1")).toInt();
    mdlStockTransfer::Transfer draft;
    draft.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    draft.fromBranchID = 1;
    // The id is looked up by name because it depends on the branches the database already held.
    draft.toBranchID =
        ExecScalar(QStringLiteral("SELECT MAX(BranchID) FROM tbl_Branch WHERE BranchName = 'BENCH NORTH'")).toInt();
    // Fifty different products, from first to first + 343, which lie among the stocked ones as
    // long as ids run on without gaps. At one unit a line, 5,000 transfers move 5,000 of the
    // 1,000,000 on hand.
    for (int i = 0; i < 50; ++i)
        draft.lines.append({first + i * 7, {}, {}, {}, Currency::FromUnits(1), {}});
    BenchSupport::TimeFirstAndLast(state, 5000, 50, "transfer failed", [&draft](int) {
        // Every call works on a fresh copy, since Save writes into the transfer it is given and
        // the id is read from it afterwards; reusing the draft would carry one transfer's id into
        // the next.
        mdlStockTransfer::Transfer t = draft;
        QString message;
        const bool done = mdlStockTransfer::Save(&t, &message)
            && mdlStockTransfer::Advance(t.transferID, mdlStockTransfer::Step::PostDirect, &message);
        if (!done)
            qWarning("transfer: %s", qPrintable(message));
        return done;
    });
}
// A single iteration, because the 5,000 repeats happen inside TimeFirstAndLast.
BENCHMARK(BM_Transfer50Lines)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
