// Point of sale: a five-line cash sale (cart, number, header, lines with their stock issue,
// payment, ledger rows, drawer and audit row in one transaction), and the close and X report
// of a 2,000-sale shift among 100,000 sales. Budgets: under 20 ms a sale on SQLite, the
// 100,000th within 1.2x of the first; the close and the X report under 100 ms.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "schema/mdlSeedInventory.h"
#include <benchmark/benchmark.h>
#include <array>

namespace {

constexpr int kLines = 5;
constexpr int kFillSales = 100000;
constexpr int kShiftSales = 2000;
// The first 5,000 sales, on a fresh database, against the 5,000 after the 100,000: samples of
// seconds, which a short slowdown of the machine does not move.
constexpr int kGrowthSample = kFillSales / 20;

int g_terminal = 0;
std::array<int, kLines> g_products = {};

int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

// A terminal with its open shift, a cash method and five products with stock.
bool SetUpSales()
{
    gTenantID = 1;
    gBranchID = 1;
    if (!mdlSeedInventory::SeedInventoryTenant(1))
        return false;
    const QVariant cash = ExecScalar(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = 1 "
                                                    "AND AccountName = 'Cash in Hand' LIMIT 1"));
    BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, "
                                      "IsActive) VALUES (1, 'CASH', 'CASH', ?, 1)"),
                       {cash});
    g_terminal = Insert(QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, Status) "
                                       "VALUES (1, 1, 'BENCH', 'CLOSED')"),
                        {}, QStringLiteral("TerminalID"));
    for (int i = 0; i < kLines; ++i) {
        g_products[i] = Insert(QStringLiteral("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, "
                                              "PurchasePrice, TaxRate, IsActive) VALUES (1, ?, ?, 10, 6, 16, 1)"),
                               {QStringLiteral("BP%1").arg(i), QStringLiteral("BENCH PRODUCT %1").arg(i)},
                               QStringLiteral("ProductID"));
        BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, "
                                          "QuantityAvailable, CostPrice, IsActive) VALUES (1, 1, ?, 100000000, 100000000, 6, 1)"),
                           {g_products[i]});
    }
    QString error;
    return g_terminal > 0 && mdlPOSShift::OpenShift(g_terminal, 1, Currency::FromUnits(100), &error) > 0;
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, SetUpSales);
}

bool SellOne()
{
    mdlPOS::ClearCart();
    for (int product : g_products)
        if (!mdlPOS::AddToCart(product, 1))
            return false;
    POSPaymentLine cash;
    cash.PaymentMethod = QStringLiteral("CASH");
    cash.AmountPaid = Currency::FromUnits(100);
    return mdlPOSSale::CompleteTransaction(g_terminal, 0, {cash}) > 0;
}

void BM_FiveLineCashSale(benchmark::State& state)
{
    PrepareDatabase();
    // A replay adds a sale of its own under the id it draws (its lines, payment and ledger rows
    // under it too) and the recorded number (a sale's number has no unique key), sets the stock rows
    // to the quantities it recorded, adds to the drawer and moves the number series on: the next sale
    // does the same work, so the two take turns.
    RawEngine::CompareRepeatable(state, "the sale was not completed", SellOne);
}
BENCHMARK(BM_FiveLineCashSale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HundredThousandSales(benchmark::State& state)
{
    PrepareDatabase();
    const int terminal = g_terminal;
    const std::array<int, kLines> products = g_products;
    const db::ConnectionSettings& fresh =
        BenchSupport::PrepareSecondDatabase(BenchSupport::Start::Initialised, SetUpSales);
    // The sales run on either database with the same ids.
    if (g_terminal != terminal || g_products != products) {
        state.SkipWithError("the fresh database's terminal and products are not the full one's");
        return;
    }
    BenchSupport::TimeFirstAndLastInTurns(state, kFillSales, kGrowthSample, fresh, "a sale was not completed",
                                          [](int) { return SellOne(); });
}
BENCHMARK(BM_HundredThousandSales)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// 100,000 sales over fifty shifts of other terminals, and 2,000 in the shift that closes,
// each with its cash payment.
int g_shift = 0;
int g_closingTerminal = 0;

bool FillShifts()
{
    g_closingTerminal = Insert(QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, Status) "
                                              "VALUES (1, 1, 'CLOSING', 'CLOSED')"),
                               {}, QStringLiteral("TerminalID"));
    QString error;
    g_shift = mdlPOSShift::OpenShift(g_closingTerminal, 1, Currency::FromUnits(100), &error);
    const QString now = db::NowText();
    const QString sales = BenchSupport::NumbersUpTo()
        + QStringLiteral("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, TransactionDate, "
                         "Status, SubTotal, TaxAmount, TotalAmount, IsRefund, ShiftID) "
                         "SELECT 1, 1, CASE WHEN i <= ? THEN ? ELSE 1000 + i % 50 END, 'F' || i, ?, 'COMPLETED', 10, 1.6, "
                         "11.6, 0, CASE WHEN i <= ? THEN ? ELSE 100000 + i % 50 END FROM n");
    return g_shift > 0
        && BenchSupport::Exec(sales, {kFillSales + kShiftSales, kShiftSales, g_closingTerminal, now, kShiftSales, g_shift})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethod, AmountPaid) "
                                             "SELECT TransactionID, 'CASH', TotalAmount FROM tbl_POSTransaction "
                                             "WHERE TransactionNo LIKE 'F%'"))
        && BenchSupport::Exec(QStringLiteral("UPDATE tbl_POSTerminal SET OpenedDate = ? WHERE TerminalID = ?"),
                              {now, g_closingTerminal})
        && BenchSupport::Analyze();
}

bool CloseAndReport()
{
    QString summary, error;
    return BenchSupport::Exec(QStringLiteral("UPDATE tbl_POSShift SET Status = 'OPEN' WHERE ShiftID = ?"), {g_shift})
        && mdlPOSShift::CloseShift(g_shift, Currency::FromUnits(23300), QStringLiteral("BENCH"), 1, {}, &summary, &error)
        && mdlPOSTerminal::GenerateXReport(g_closingTerminal) > 0;
}

void BM_CloseShiftAndXReport(benchmark::State& state)
{
    PrepareDatabase();
    static const bool filled = FillShifts();
    if (!filled) {
        state.SkipWithError("the shifts were not filled");
        return;
    }
    RawEngine::CompareRepeatable(state, "the shift was not closed", CloseAndReport);
}
BENCHMARK(BM_CloseShiftAndXReport)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
