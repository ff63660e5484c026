// The catalogue's searches as one keystroke runs them: find-anything over 100,000 products
// and 50,000 parties (every kind, limits 50 and 30), the barcode list over 200,000
// barcodes and the product list over 100,000 products. Budget: find-anything under
// 100 ms, the barcode list under 200 ms, the product list under 100 ms on SQLite, each
// within 1.2 times the raw engine running the same statements. The party and product
// search dialogs (300,000 stock rows beside the barcodes): under 150 ms on SQLite, within
// 1.5 times. A product data browser tab of 100,000 unit rows: filled under 2 s.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBarcodeRegister.h"
#include "inventory/mdlFindAnything.h"
#include "inventory/mdlPickSearch.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductData.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kParties = 50000;
constexpr int kBarcodes = 200000;
constexpr int kBranches = 3;
constexpr int kMasters = 500;

bool Run(const QString& sql, const QVariantList& params = {})
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    qWarning("bench_catalog_search: %s", qPrintable(error));
    return false;
}

bool Fill()
{
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    // The price groups come with the pricing tables; a bare database gets the columns searched.
    if (!Run(QStringLiteral("CREATE TABLE IF NOT EXISTS tbl_PriceGroup (GroupID INTEGER PRIMARY KEY, TenantID INTEGER, "
                            "GroupCode VARCHAR(50), GroupName VARCHAR(200), DefaultDiscountPct NUMERIC(5,2), "
                            "IsActive INTEGER)")))
        return false;
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    db::Transaction tx(gConn);
    const bool made =
        Run(QStringLiteral("INSERT INTO tbl_Category (TenantID, CategoryCode, CategoryName, IsActive) ") + numbers
                + QStringLiteral("SELECT 1, 'C' || i, 'CATEGORY ' || i, 1 FROM n"),
            {kMasters})
        && Run(QStringLiteral("INSERT INTO tbl_SubCategory (TenantID, CategoryID, SubCategoryCode, SubCategoryName, "
                              "IsActive) ")
                   + numbers + QStringLiteral("SELECT 1, 1 + i % 100, 'S' || i, 'SUB CATEGORY ' || i, 1 FROM n"),
               {kMasters})
        && Run(QStringLiteral("INSERT INTO tbl_Unit (TenantID, UnitCode, UnitName, UnitSymbol, IsActive) ") + numbers
                   + QStringLiteral("SELECT 1, 'U' || i, 'UNIT ' || i, 'u' || i, 1 FROM n"),
               {kMasters})
        && Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, Description, Category, "
                              "SubCategory, UnitOfMeasure, SalesPrice, PurchasePrice, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 'P' || (100000 + i), 'PRODUCT ' || i, 'A PRODUCT FOR BENCHES ' || i, "
                                    "'CATEGORY ' || (1 + i % 500), 'SUB CATEGORY ' || (1 + i % 500), 'U1', 10, 8, "
                                    "CASE WHEN i % 25 = 0 THEN 0 ELSE 1 END FROM n"),
               {kProducts})
        && Run(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyCode, PartyName, Phone, Email, Address, PartyType, "
                              "IsCustomer, IsSupplier, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 'PT' || i, 'PARTY ' || i, '077' || (1000000 + i), 'p' || i || '@x.lk', "
                                    "'STREET ' || i, CASE WHEN i % 3 = 0 THEN 'SUPPLIER' ELSE 'CUSTOMER' END, "
                                    "CASE WHEN i % 3 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, 1 "
                                    "FROM n"),
               {kParties})
        && Run(QStringLiteral("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, BarcodeType, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1 + i % %1, '2' || (100000000000 + i), 'EAN13', 1 FROM n").arg(kProducts),
               {kBarcodes})
        && Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, "
                              "QuantityAvailable, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1 + i % %1, 1 + (i - 1) / %1, '', 10, 10, 1 FROM n").arg(kBranches),
               {kProducts * kBranches})
        && Run(QStringLiteral("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, UOMName, ConversionFactor, "
                              "IsBase, IsActive) ")
                   + numbers + QStringLiteral("SELECT 1, i, 'PCS', 'PIECES', 1, 1, 1 FROM n"),
               {kProducts});
    if (!made || !tx.Commit())
        return false;
    return Run(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER"); // allowed PARTY_VIEW without a role
}

// One keystroke's search over every kind.
void BM_FindAnything(benchmark::State& state)
{
    Prepare();
    static const char* const texts[] = {"PRODUCT 12", "77", "CATEGORY 4"};
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    state.SetLabel(texts[state.range(0)]);
    RawEngine::Compare(state, "find-anything failed", [text] {
        QList<mdlFindAnything::Hit> hits;
        int total = 0;
        for (mdlFindAnything::Kind kind : mdlFindAnything::AllKinds())
            total += mdlFindAnything::FindKind(kind, text, &hits);
        benchmark::DoNotOptimize(hits);
        return total > 0;
    });
}
BENCHMARK(BM_FindAnything)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BarcodeList(benchmark::State& state)
{
    Prepare();
    static const char* const texts[] = {"PRODUCT 777", "00000123"};
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    state.SetLabel(texts[state.range(0)]);
    RawEngine::Compare(state, "the barcode list failed", [text] {
        QList<mdlBarcodeRegister::BarcodeRow> rows;
        QString error;
        const bool ok = mdlBarcodeRegister::ListBarcodes(text, &rows, &error);
        benchmark::DoNotOptimize(rows);
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_BarcodeList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductList(benchmark::State& state)
{
    Prepare();
    static const char* const texts[] = {"PRODUCT 99", "P1000"};
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    state.SetLabel(texts[state.range(0)]);
    RawEngine::Compare(state, "the product list failed", [text] {
        const auto rs = mdlProduct::SearchProducts(text, {}, true);
        benchmark::DoNotOptimize(rs);
        return rs && !rs->Eof();
    });
}
BENCHMARK(BM_ProductList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PartySearch(benchmark::State& state)
{
    Prepare();
    static const char* const texts[] = {"", "PARTY 123", "0771000"};
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    state.SetLabel(texts[state.range(0)]);
    RawEngine::Compare(state, "the party search failed", [text] {
        const auto rows = mdlPickSearch::FindParties(mdlPickSearch::PartyType::Customer, text);
        benchmark::DoNotOptimize(rows);
        return !rows.isEmpty();
    });
}
BENCHMARK(BM_PartySearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductSearch(benchmark::State& state)
{
    Prepare();
    static const char* const texts[] = {"", "PRODUCT 123", "2100000000077"};
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    state.SetLabel(texts[state.range(0)]);
    RawEngine::Compare(state, "the product search failed", [text] {
        const auto rows = mdlPickSearch::FindProducts(text, {});
        benchmark::DoNotOptimize(rows);
        return !rows.isEmpty();
    });
}
BENCHMARK(BM_ProductSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every product's units, made into the tab's texts: that work is shown apart.
void BM_BrowserUnitsTab(benchmark::State& state)
{
    Prepare();
    RawEngine::CompareOwnWork(state, "the units tab failed", [] {
        const auto loaded = mdlProductData::Load(mdlProductData::Tab::UOMs, {});
        benchmark::DoNotOptimize(loaded);
        return loaded.error.isEmpty() && loaded.table.rows.size() >= kProducts - kProducts / 25;
    });
}
BENCHMARK(BM_BrowserUnitsTab)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
