// The loyalty and price group screens' reads. Each keystroke in the product loyalty list
// (100,000 products) and the customer price group list (50,000 parties) runs one query of
// at most 500 rows; budget under 50 ms on SQLite and within 1.2 times the raw engine. Both
// lists make a row's texts when it is shown, so a run also makes the first 40 rows as the
// list shows them at once. A customer's newest 200 points rows out of 1,000,000; budget
// under 10 ms, the texts of its rows shown apart as the program's own work.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/forms/ProductListView.h"
#include "pricing/mdlCustomerPriceGroup.h"
#include "pricing/mdlLoyaltyBalance.h"
#include "pricing/mdlProductLoyalty.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kShownRows = 40;
constexpr int kParties = 50000;
constexpr int kPointsRows = 1000000;
constexpr int kBusyCustomer = 7; // every 1,000th row's customer id is derived from it

bool Fill()
{
    db::Transaction tx(gConn);
    const bool made =
        BenchSupport::Exec(
            QStringLiteral("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, Category, EarnsLoyaltyPoints, "
                           "LoyaltyMultiplier, IsActive) ")
                + BenchSupport::NumbersUpTo()
                + QStringLiteral("SELECT 1, 'P' || (100000 + i), 'PRODUCT ' || i, 'CATEGORY ' || (1 + i % 500), "
                                 "CASE WHEN i % 7 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 5 = 0 THEN 2 ELSE 1 END, 1 FROM n"),
            {kProducts})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, "
                                             "DefaultDiscountPct) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT 1, 'G' || i, 'GROUP ' || i, i FROM n"),
                              {10})
        && BenchSupport::Exec(
            QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, Phone, IsCustomer, IsActive, PriceGroupID) ")
                + BenchSupport::NumbersUpTo()
                + QStringLiteral("SELECT 1, 'CUSTOMER ' || i, '077' || (1000000 + i), 1, 1, "
                                 "(SELECT MIN(GroupID) FROM tbl_PriceGroup WHERE TenantID = 1) FROM n"),
            {kParties})
        && BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, "
                                             "Points, RefDocNo, CreatedDate) ")
                                  + BenchSupport::NumbersUpTo()
                                  + QStringLiteral("SELECT 1, CASE WHEN i % 1000 = 0 THEN %1 ELSE 100000 + i % 5000 END, "
                                                   "'EARN', 1 + i % 50, 'INV-' || i, '2026-01-01 10:00:00' FROM n")
                                        .arg(kBusyCustomer),
                              {kPointsRows});
    return made && tx.Commit() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER");
}

const char* const kProductSearches[] = {"", "PRODUCT 99", "CATEGORY 4"};
const char* const kCustomerSearches[] = {"", "CUSTOMER 99", "0771234"};

void BM_ProductLoyaltyList(benchmark::State& state)
{
    Prepare();
    const QString text = QString::fromLatin1(kProductSearches[state.range(0)]);
    state.SetLabel(kProductSearches[state.range(0)]);
    RawEngine::Compare(state, "the product loyalty list failed", [text] {
        const auto table = mdlProductLoyalty::ListProducts(text, 3, nullptr);
        if (!table)
            return false;
        BenchSupport::ReadShownRows(ProductListView::ShownRows(*table), kShownRows);
        return true;
    });
}
BENCHMARK(BM_ProductLoyaltyList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CustomerPriceGroupList(benchmark::State& state)
{
    Prepare();
    const QString text = QString::fromLatin1(kCustomerSearches[state.range(0)]);
    state.SetLabel(kCustomerSearches[state.range(0)]);
    RawEngine::Compare(state, "the customer list failed", [text] {
        bool more = false;
        const auto rows = mdlCustomerPriceGroup::ListCustomers(text, -1, &more, nullptr);
        if (rows)
            BenchSupport::ReadShownRows(*rows, 40);
        return rows.has_value();
    });
}
BENCHMARK(BM_CustomerPriceGroupList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoyaltyHistory(benchmark::State& state)
{
    Prepare();
    RawEngine::CompareOwnWork(state, "the loyalty history failed", [] {
        const auto rows = mdlLoyaltyBalance::ReadHistory(kBusyCustomer);
        benchmark::DoNotOptimize(rows);
        return rows.size() == mdlLoyaltyBalance::kHistoryRows;
    });
}
BENCHMARK(BM_LoyaltyHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
