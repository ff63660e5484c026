// The sales engines over large rule tables. Data: 100,000 products, 10,000 customers in price
// groups, 200,000 customer prices, 100,000 group rules, 50,000 quantity breaks, and 1,000,000
// loyalty rows (100 per customer). Budgets: ResolvePrice under 0.2 ms on SQLite and 1 ms on
// PostgreSQL, within 2x of its raw statements, and within 1.2x between products among the
// first 1,000 and among all 100,000; the policy check and the offer look-ups of a 100-line
// document under 20 ms; an expiry run (1,000 customers with a fresh expired earning each)
// within 2x of its raw statements.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "sales/mdlAutomaticRules.h"
#include "pricing/mdlLoyaltyExpiry.h"
#include "pricing/mdlSellingPolicy.h"
#include "pricing/mdlPriceResolution.h"
#include "schema/mdlSalesEngineTables.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kCustomers = 10000;
constexpr int kCustomerPrices = 200000;
constexpr int kGroupRules = 100000;
constexpr int kBreaks = 50000;
constexpr int kLoyaltyRows = 1000000;
constexpr int kExpiringCustomers = 1000;
constexpr int kDocumentLines = 100;
constexpr int kLookupsPerUnit = 100;

const QString kCounter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the tables failed: %s", qPrintable(gConn.LastError()));
}

int First(const char* sql)
{
    return ExecScalar(QString::fromLatin1(sql)).toInt();
}

bool Fill()
{
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, PurchasePrice, SalesPrice, "
                       "PriceCode, UnitOfMeasure, Category, IsActive) ")
            + kCounter
            + QStringLiteral("SELECT 1, 1, 'SP' || i, 'Product ' || i, 5, 10, 'C' || (i % 100), 'PCS', "
                             "'CAT' || (i % 50), 1 FROM n"),
        {kProducts});
    Run(QStringLiteral("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, DefaultDiscountPct) ") + kCounter
            + QStringLiteral("SELECT 1, 'G' || i, 'Group ' || i, 5 FROM n"),
        {10});
    const int firstGroup = First("SELECT MIN(GroupID) FROM tbl_PriceGroup WHERE TenantID = 1 AND GroupCode LIKE 'G%'");
    Run(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, PriceGroupID, LoyaltyPoints) ") + kCounter
            + QStringLiteral("SELECT 1, 'Customer ' || i, 1, ? + i % 10, 1000 FROM n"),
        {kCustomers, firstGroup});
    const int firstProduct = First("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1 AND ProductCode LIKE 'SP%'");
    const int firstCustomer = First("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = 1 AND PartyName LIKE 'Customer %'");
    // Customer prices and group rules on every other product, so half the look-ups fall through.
    Run(QStringLiteral("INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID, SpecialPrice) ") + kCounter
            + QStringLiteral("SELECT 1, ? + i % ?, ? + (i * 2) % ?, 9 FROM n"),
        {kCustomerPrices, firstCustomer, kCustomers, firstProduct, kProducts});
    Run(QStringLiteral("INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID, SpecialPrice, MinQuantity) ")
            + kCounter + QStringLiteral("SELECT 1, ? + i % 10, ? + (i * 2 + 1) % ?, 8, 0 FROM n"),
        {kGroupRules, firstGroup, firstProduct, kProducts});
    Run(QStringLiteral("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice) ") + kCounter
            + QStringLiteral("SELECT 1, ? + (i * 3) % ?, 10, 7 FROM n"),
        {kBreaks, firstProduct, kProducts});
    Run(QStringLiteral("INSERT INTO tbl_PriceCode (TenantID, Code, Price) ") + kCounter
            + QStringLiteral("SELECT 1, 'C' || i, 11 FROM n"),
        {100});
    Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, IsActive) "
                       "SELECT 1, 1, ProductID, '', 1000, 1 FROM tbl_Product WHERE TenantID = 1"));
    Run(QStringLiteral("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, ScopeValue, DiscountType, "
                       "DiscountValue) ")
            + kCounter + QStringLiteral("SELECT 1, 'Offer ' || i, 'CATEGORY', 'CAT' || i, 'PERCENT', 5 FROM n"),
        {50});
    Run(QStringLiteral("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, ExpiresOn) ") + kCounter
            + QStringLiteral("SELECT 1, ? + i % ?, 'EARN', 10, '2099-12-31' FROM n"),
        {kLoyaltyRows, firstCustomer, kCustomers});
    if (!tx.Commit() || !mdlSalesEngineTables::SeedLoyaltyDefaults(1))
        return false;
    return BenchSupport::AnalyzeTables({"tbl_Product", "tbl_Party", "tbl_CustomerPricing", "tbl_PriceGroupRule",
                                        "tbl_QuantityBreak", "tbl_PriceCode", "tbl_Stock", "tbl_LoyaltyTransaction"});
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

int ProductId(int n)
{
    static const int first =
        First("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = 1 AND ProductCode LIKE 'SP%'");
    return first + n % kProducts;
}

int CustomerId(int n)
{
    static const int first =
        First("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = 1 AND PartyName LIKE 'Customer %'");
    return first + n % kCustomers;
}

// Argument: how many products the look-ups spread over. A unit is the same run of look-ups,
// long enough to mix every price source, so the unit the raw engine replays is the one timed;
// what the spread changes is the depth of the indexes, not how warm the cache is.
void BM_ResolvePrice(benchmark::State& state)
{
    PrepareDatabase();
    const int spread = int(state.range(0));
    RawEngine::Compare(state, "ResolvePrice failed", [spread] {
        for (int n = 0; n < kLookupsPerUnit; ++n) {
            const int product = int((qint64(n) * 7919) % spread);
            QString source;
            if (mdlPriceResolution::ResolvePrice(ProductId(product), Currency::FromUnits(1 + n % 20),
                                                    CustomerId(n * 13), &source)
                <= Currency())
                return false;
        }
        return true;
    });
    state.SetItemsProcessed(state.iterations() * kLookupsPerUnit);
}
BENCHMARK(BM_ResolvePrice)->Arg(1000)->Arg(kProducts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckDocument(benchmark::State& state)
{
    PrepareDatabase();
    QStringList lines;
    for (int i = 0; i < kDocumentLines; ++i)
        lines << QStringLiteral("%1|2|10").arg(ProductId(i * 997));
    RawEngine::Compare(state, "the document check failed", [&lines] {
        const auto decision = mdlSellingPolicy::ValidateAndPromptIfNeeded(lines, 1, {});
        QString name;
        Currency offers;
        for (int i = 0; i < kDocumentLines; ++i)
            offers += mdlAutomaticRules::FindBestItemOffer(ProductId(i * 997), Currency::FromUnits(2),
                                                               Currency::FromUnits(20), &name);
        return decision.mayProceed && offers > Currency();
    });
}
BENCHMARK(BM_CheckDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run gives 1,000 customers a freshly expired earning, then expires it.
void BM_ExpireLoyaltyPoints(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "ExpireLoyaltyPoints failed", [] {
        Run(QStringLiteral("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, ExpiresOn) ")
                + kCounter + QStringLiteral("SELECT 1, ? + i * 7, 'EARN', 5, '2020-01-01' FROM n"),
            {kExpiringCustomers, CustomerId(0)});
        Run(QStringLiteral("UPDATE tbl_Party SET LoyaltyPoints = LoyaltyPoints + 5 WHERE TenantID = 1 "
                           "AND PartyID IN (SELECT CustomerID FROM tbl_LoyaltyTransaction WHERE TenantID = 1 "
                           "AND TxnType = 'EARN' AND ExpiresOn = '2020-01-01' AND NOT EXISTS (SELECT 1 FROM "
                           "tbl_LoyaltyTransaction x WHERE x.TenantID = 1 AND x.TxnType = 'EXPIRE' "
                           "AND x.RefDocID = tbl_LoyaltyTransaction.TxnID))"));
        return mdlLoyaltyExpiry::ExpireLoyaltyPoints();
    });
}
BENCHMARK(BM_ExpireLoyaltyPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
