// The sale screen's hot paths among 100,000 products and 100,000 sales of a month: a scan
// into a 50-line cart (look-up, price, totals with the charge rules), the product picker's
// search, and each view of the POS dashboard. Budgets: the scan under 10 ms on SQLite; the
// search and the views within 1.5x of the raw engine running the same statements.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlPOSDashboard.h"
#include "pos/mdlPOSProductSearch.h"
#include "schema/mdlSeedInventory.h"
#include <benchmark/benchmark.h>

namespace {

// Times what a cashier's screen does against a large catalogue and a month of sales: scanning a
// code into a filled cart, searching for a product, and reading the four dashboard views.
// PrepareDatabase sets the tenant and branch and makes the rows that all three benchmarks read.
// The scan also depends on the cart that mdlPOS keeps between calls, so that benchmark empties and
// fills it before timing starts. The other two only read, and their lambdas check the result where
// its size is known.
constexpr int kProducts = 100000;
constexpr int kSales = 100000;
constexpr int kCartLines = 50;
// The range takes in all 31 days over which the shifts and sales are spread, so the dashboard
// views have the whole fill to add up.
const QDate kFrom(2023, 1, 1);
const QDate kTo(2023, 1, 31);

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, [] {
        gTenantID = 1;
        gBranchID = 1;
        // The same text heads three inserts, and its one parameter is the number of rows to make:
        // 100,000 products, 31 shifts, then 100,000 sales.
        const QString n = BenchSupport::NumbersUpTo();
        // The order matters: stock is selected from tbl_Product, so the products must be there
        // first. The sales and shifts name terminal 1, and the sales name shifts 1 to 31, as plain
        // numbers, which counts on a new database that numbers both tables from 1. Sale 30 goes to
        // shift 31 and sale 31 to shift 1, so every shift gets 3,225 or 3,226 sales. Every
        // twentieth sale is a refund, 5,000 in all.
        return mdlSeedInventory::SeedInventoryTenant(1)
            && BenchSupport::Exec(n + QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, "
                                                     "Category, SalesPrice, PurchasePrice, TaxRate, IsActive) "
                                                     "SELECT 1, 1, 'P' || i, 'PRODUCT ' || i, 'CAT ' || (i % 40), 10, 6, 16, 1 "
                                                     "FROM n"),
                                  {kProducts})
            && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, "
                                                 "QuantityAvailable, CostPrice, IsActive) SELECT 1, 1, ProductID, 1000000, "
                                                 "1000000, 6, 1 FROM tbl_Product WHERE TenantID = 1"))
            && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_ChargeRule (TenantID, ChargeName, ChargeType, ChargeValue, "
                                                 "AppliesTo) VALUES (1, 'BAG', 'FIXED', 1, 'POS')"))
            && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, "
                                                 "Status) VALUES (1, 1, 'B1', 'BENCH', 'OPEN')"))
            && BenchSupport::Exec(n + QStringLiteral("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, "
                                                     "CashierUserID, OpenedDate, OpeningCash, Status) SELECT 1, 1, 1, 1, ")
                                      + BenchSupport::DayAfter2023(31, true) + QStringLiteral(", 100, 'CLOSED' FROM n"),
                                  {31})
            && BenchSupport::Exec(n + QStringLiteral("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, "
                                                     "TransactionNo, TransactionDate, Status, IsRefund, TotalAmount, "
                                                     "TaxAmount, ShiftID, CreatedBy) SELECT 1, 1, 1, 'S' || i, ")
                                      + BenchSupport::DayAfter2023(31, true)
                                      + QStringLiteral(", 'COMPLETED', CASE WHEN i % 20 = 0 THEN 1 ELSE 0 END, 25, 2, "
                                                       "1 + (i % 31), 1 FROM n"),
                                  {kSales})
            && BenchSupport::Analyze();
    });
}

void BM_ScanIntoFiftyLineCart(benchmark::State& state)
{
    PrepareDatabase();
    // The library may call a benchmark function several times while it settles the number of
    // iterations, and the cart outlives each call. Emptying it makes every call start from the
    // same 50 lines with a quantity of 1.
    mdlPOS::ClearCart();
    // The codes are P1000, P2000 and so on to P50000, spread over the first half of the catalogue.
    // P25000, scanned below, is the 25th of them.
    for (int i = 1; i <= kCartLines; ++i)
        if (!mdlPOS::AddToCart(ExecScalar(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = 1 AND "
                                                         "ProductCode = ?"),
                                          {QStringLiteral("P%1").arg(i * 1000)})
                                   .toInt(),
                               1)) {
            BenchSupport::Fail(state, "the cart was not filled");
            return;
        }
    // A product of the cart: its line is raised, so the cart stays at 50 lines. Working out the
    // cart's figures is the program's own work, shown apart.
    RawEngine::CompareOwnWork(state, "the scan failed", [] {
        const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(QStringLiteral("P25000"));
        // Each run adds 1 to the quantity of the same line, so the line's amount grows from run to
        // run while the number of lines to work out does not.
        if (scan.productID <= 0 || !mdlPOS::AddToCart(scan.productID, 1))
            return false;
        return mdlPOSCounter::ComputeCartFigures(0).Shown() > Currency();
    });
}
BENCHMARK(BM_ScanIntoFiftyLineCart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickerSearch(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the search failed", [] {
        QList<mdlPOSProductSearch::Found> rows;
        QString error;
        // The text is in small letters and the names in capitals, so the search has to ignore
        // case. The names that begin with it number 1,111 (99, 990 to 999, 9900 to 9999 and 99000
        // to 99999), more than enough to fill the limit of 50.
        return mdlPOSProductSearch::SearchPOSProducts(QStringLiteral("product 99"), QString(), 50, &rows, &error)
            && rows.size() == 50;
    });
}
BENCHMARK(BM_PickerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: the figures, 1: by cashier, 2: by terminal, 3: by shift.
void BM_DashboardView(benchmark::State& state)
{
    PrepareDatabase();
    const int view = static_cast<int>(state.range(0));
    RawEngine::Compare(state, "the view failed", [view] {
        QString error;
        switch (view) {
        case 0:
            return mdlPOSDashboard::GetPOSSalesSummary(kFrom, kTo, 0, 0, &error).has_value();
        case 1:
            return mdlPOSDashboard::GetPOSSalesByCashier(kFrom, kTo, 0, &error).has_value();
        case 2:
            return mdlPOSDashboard::GetPOSSalesByTerminal(kFrom, kTo, &error).has_value();
        default:
            // Every shift has sales, so this view must list all 31. A failed query becomes an
            // empty list here, whose size of 0 fails the same test.
            return mdlPOSDashboard::GetPOSSalesByShift(kFrom, kTo, &error).value_or(QList<mdlPOSDashboard::ShiftRow>{}).size()
                == 31;
        }
    });
}
// DenseRange includes both ends, so this registers four separate benchmarks, one for each view.
BENCHMARK(BM_DashboardView)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
