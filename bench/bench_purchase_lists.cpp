// Purchase order list and pending order tracker over 50,000 orders and 500,000 order lines
// (half the orders with a posted receipt). Budget: each within 1.5x of the raw engine
// running the same statements.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "purchasing/mdlPendingPOTracker.h"
#include "purchasing/mdlPurchaseOrderList.h"
#include <benchmark/benchmark.h>

namespace {

// A multiple of four, so the four statuses dealt out by i % 4 in Fill get 12,500 orders each.
constexpr int kOrders = 50000;
constexpr int kLinesPerOrder = 10;
// One receipt an order, so the first 25,000 orders have one and the later 25,000 have none.
constexpr int kReceipts = kOrders / 2;

// Each step runs only if the one before it succeeded, so a failed insert returns false without
// reaching the commit, and the statistics are gathered on committed rows. The order of inserts
// matters: orders look up the supplier, and lines and receipts look up the first order. In the
// SQL, "i % 4" keeps its space so that QString::arg does not take it for a place marker.
bool Fill()
{
    const QString firstOrder = QStringLiteral("(SELECT MIN(PurchaseOrderID) FROM tbl_PurchaseOrder)");
    db::Transaction tx(gConn);
    return BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) "
                                             "VALUES (1, 'BENCH SUPPLIER', 1, 1)"))
        && BenchSupport::Exec(
               QStringLiteral("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, PODate, Status, "
                              "SubTotal, TaxAmount, Total, PaymentTerms) ")
                   + BenchSupport::NumbersUpTo()
                   + QStringLiteral("SELECT 1, 1, 'BPO' || i, (SELECT MIN(PartyID) FROM tbl_Party), %1, "
                                    "CASE i % 4 WHEN 0 THEN 'DRAFT' WHEN 1 THEN 'APPROVED' WHEN 2 THEN 'PARTIAL' "
                                    "ELSE 'RECEIVED' END, 100, 5, 105, 'Net 30' FROM n")
                         .arg(BenchSupport::DayAfter2023(1000, false)),
               {kOrders})
        && BenchSupport::Exec(
               QStringLiteral("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, LineNumber, ProductID, "
                              "QuantityOrdered, QuantityReceived, UnitPrice, LineAmount) ")
                   + BenchSupport::NumbersUpTo()
                   + QStringLiteral("SELECT %1 + (i - 1) / %2, 1 + (i - 1) % %2, 1, 10, "
                                    "CASE WHEN i % 3 = 0 THEN 10 ELSE 4 END, 10, 100 FROM n")
                         .arg(firstOrder)
                         .arg(kLinesPerOrder),
               {kOrders * kLinesPerOrder})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, "
                                             "PurchaseOrderID, Status) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT 1, 1, 'BG' || i, %1 + i - 1, 'POSTED' FROM n").arg(firstOrder),
                              {kReceipts})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityAccepted) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT (SELECT MIN(GRNID) FROM tbl_GoodsReceiptNote) + i - 1, 1, 40 "
                                                   "FROM n"),
                              {kReceipts})
        && tx.Commit() && BenchSupport::Analyze();
}

// Runs ahead of the measured loop, so neither the fill nor the sign-in counts towards the timings.
// The library may call a benchmark function several times while it settles the iteration count,
// and each call comes through here.
void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    BenchSupport::SignIn(QStringLiteral("SUPER"));
}

// An empty list counts as a failure, so a filter that matches nothing cannot pass as a fast load.
bool LoadList(const mdlPurchaseOrderList::ListFilter& filter)
{
    QList<mdlPurchaseOrderList::OrderRow> rows;
    QString message;
    return mdlPurchaseOrderList::LoadPOList(filter, &rows, &message) && !rows.isEmpty();
}

void BM_OrderListOneMonth(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the order list did not load",
                       [] { return LoadList({QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), {}, 0}); });
}
// Wall-clock time is reported because this process's CPU time would leave out the wait for a
// database server.
BENCHMARK(BM_OrderListOneMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrderListAllApproved(benchmark::State& state)
{
    Prepare();
    // Both dates stay empty, leaving the status to narrow the list: of the filled orders, those
    // with i % 4 = 1, 12,500 of the 50,000.
    RawEngine::Compare(state, "the order list did not load",
                       [] { return LoadList({{}, {}, QStringLiteral("APPROVED"), 0}); });
}
BENCHMARK(BM_OrderListAllApproved)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PendingTracker(benchmark::State& state)
{
    Prepare();
    RawEngine::Compare(state, "the tracker did not load", [] {
        const auto rs = mdlPendingPOTracker::GetPendingPOs();
        // The result is tested before its count is read, so a null one fails the run instead of
        // being dereferenced.
        return rs && rs->RecordCount() > 0;
    });
}
BENCHMARK(BM_PendingTracker)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The BENCHMARK lines above register their functions during static initialisation, so they are all
// known before this runs.
int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
