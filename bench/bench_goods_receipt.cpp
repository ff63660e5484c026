// Goods receipts: the save and the post of a 20-line receipt against an approved order, with
// 200,000 stock-ledger rows present. Budgets: save plus post under 5 ms on SQLite, beside the
// raw engine running the same statements; the 10,000th receipt within 1.2x of the first.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlPurchase.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kStockLedgerRows = 200000;
constexpr int kLines = 20;
constexpr int kReceipts = 10000;
constexpr int kSample = 200;

bool Fill()
{
    db::Transaction tx(gConn);
    return BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) "
                                             "VALUES (1, 'BENCH SUPPLIER', 1, 1)"))
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, "
                                             "PurchasePrice, IsActive) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT 1, 1, 'GP' || i, 'Product ' || i, 5, 1 FROM n"),
                              {kLines})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, "
                                             "ReferenceDocType, ReferenceDocID, ProductID, QuantityMoved, "
                                             "TransactionDate) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT 1, 1, 'IN', 'BENCH', i, 1 + i % 500, 1, "
                                                   "'2025-01-01 10:00:00' FROM n"),
                              {kStockLedgerRows})
        && tx.Commit() && BenchSupport::Analyze();
}

// One approved order whose lines wait for far more than every run receives, and the receipt
// of one unit of each line.
const mdlGoodsReceipt::GoodsReceipt& Receipt()
{
    static const mdlGoodsReceipt::GoodsReceipt receipt = [] {
        BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
        BenchSupport::SignIn(QStringLiteral("SUPER"));
        mdlPurchase::PurchaseOrder order;
        order.supplierID = ExecScalar(QStringLiteral("SELECT PartyID FROM tbl_Party WHERE PartyName = 'BENCH SUPPLIER'")).toInt();
        order.poDate = order.requiredDate = QDate::currentDate();
        for (auto rs = OpenRS(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE ProductCode LIKE 'GP%'")); rs && !rs->Eof();
             rs->MoveNext())
            order.lines << mdlPurchase::ComputePOLine(rs->Int(QStringLiteral("ProductID")), {}, {}, 1000000,
                                                      Currency::FromUnits(5), 0, 0);
        QString message;
        const int id = mdlPurchase::SaveOrder(order, std::nullopt, &message);
        mdlGoodsReceipt::GoodsReceipt loaded;
        if (id <= 0 || !mdlPurchase::ApprovePurchaseOrder(id, &message)
            || !mdlGoodsReceipt::LoadFromPO(id, &loaded, &message) || loaded.lines.size() != kLines)
            qFatal("the benchmark order was not made: %s", qPrintable(message));
        for (mdlGoodsReceipt::ReceiptLine& line : loaded.lines)
            line.accepted = 1;
        return loaded;
    }();
    return receipt;
}

bool SaveAndPost()
{
    QString message;
    const int grn = mdlGoodsReceipt::SaveGRN(Receipt(), std::nullopt, &message);
    return grn > 0 && mdlGoodsReceiptPost::PostGRN(grn, &message);
}

void BM_SaveAndPostReceipt(benchmark::State& state)
{
    Receipt();
    // A replay saves and posts a receipt of its own, under the id it draws and the recorded number
    // (a receipt's number has no unique key), of the same lines against the same order: the next
    // receipt does the same work, so the two take turns.
    RawEngine::CompareRepeatable(state, "a receipt was not saved and posted", SaveAndPost);
}
BENCHMARK(BM_SaveAndPostReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenThousandReceipts(benchmark::State& state)
{
    Receipt();
    BenchSupport::TimeFirstAndLast(state, kReceipts, kSample, "a receipt was not saved and posted",
                                   [](int) { return SaveAndPost(); });
}
BENCHMARK(BM_TenThousandReceipts)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
