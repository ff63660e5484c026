// The catalogue's searches as one keystroke runs them: find-anything over 100,000 products
// and 50,000 parties (every kind, limits 50 and 30), the barcode list over 200,000
// barcodes and the product list over 100,000 products. Budget: find-anything under
// 100 ms, the barcode list under 200 ms, the product list under 100 ms on SQLite, each
// within 1.2 times the raw engine running the same statements. The party and product
// search dialogs (300,000 stock rows beside the barcodes): under 150 ms on SQLite, within
// 1.5 times. A product data browser tab of 100,000 unit rows: filled under 2 s. The searches by
// part of a code or a name (stock list, product and party pickers, the till's picker, the party
// list) at 3,000 products and at 100,000, each finding the same few rows: the engine's own count
// of the work a search does (vm_steps_per_search on SQLite, rows_per_search on PostgreSQL) and
// its time flat from the one to the other, one statement a search.
#include "EngineWork.h"
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBarcodeRegister.h"
#include "inventory/mdlFindAnything.h"
#include "inventory/mdlPickSearch.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductData.h"
#include "inventory/mdlStockLevels.h"
#include "ledger/mdlParty.h"
#include "pos/mdlPOSProductSearch.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kParties = 50000;
constexpr int kBarcodes = 200000;
constexpr int kBranches = 3;
constexpr int kMasters = 500;
// The small catalogue's products; its parties and barcodes in the same proportion.
constexpr int kFewProducts = 3000;

bool Run(const QString& sql, const QVariantList& params = {})
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    qWarning("bench_catalog_search: %s", qPrintable(error));
    return false;
}

// The catalogue of `products` products.
bool Fill(int products)
{
    const int parties = kParties * products / kProducts;
    const int barcodes = kBarcodes * products / kProducts;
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
               {products})
        && Run(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyCode, PartyName, Phone, Email, Address, PartyType, "
                              "IsCustomer, IsSupplier, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 'PT' || i, 'PARTY ' || i, '077' || (1000000 + i), 'p' || i || '@x.lk', "
                                    "'STREET ' || i, CASE WHEN i % 3 = 0 THEN 'SUPPLIER' ELSE 'CUSTOMER' END, "
                                    "CASE WHEN i % 3 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, 1 "
                                    "FROM n"),
               {parties})
        && Run(QStringLiteral("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, BarcodeType, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1 + i % %1, '2' || (100000000000 + i), 'EAN13', 1 FROM n").arg(products),
               {barcodes})
        && Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, "
                              "QuantityAvailable, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1 + i % %1, 1 + (i - 1) / %1, '', 10, 10, 1 FROM n").arg(kBranches),
               {products * kBranches})
        && Run(QStringLiteral("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, UOMName, ConversionFactor, "
                              "IsBase, IsActive) ")
                   + numbers + QStringLiteral("SELECT 1, i, 'PCS', 'PIECES', 1, 1, 1 FROM n"),
               {products});
    if (!made || !tx.Commit())
        return false;
    return Run(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, [] { return Fill(kProducts); });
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

// The database of 3,000 products, made on first use.
const db::ConnectionSettings& FewProducts()
{
    Prepare();
    static const db::ConnectionSettings& few =
        BenchSupport::PrepareSecondDatabase(BenchSupport::Start::Initialised, [] { return Fill(kFewProducts); });
    return few;
}

// Each list's search for one product's code (or one party's e-mail, in the party picker; the
// party list searches names), found alike in both catalogues.
std::function<bool()> SearchOf(int list)
{
    switch (list) {
    case 0:
        return [] {
            RowsOnDemand<mdlStockLevels::Row> rows;
            mdlStockLevels::Totals totals;
            QString error;
            const bool found = mdlStockLevels::LoadStockLevels({0, QStringLiteral("P100777"), false}, &rows, &error,
                                                               &totals)
                && rows.size() == 1;
            BenchSupport::ReadShownRows(rows, 40);
            return found;
        };
    case 1:
        return [] { return mdlPickSearch::FindProducts(QStringLiteral("P100777"), {}).size() == 1; };
    case 2:
        return [] {
            return mdlPickSearch::FindParties(mdlPickSearch::PartyType::Customer, QStringLiteral("p778@x")).size() == 1;
        };
    case 3:
        return [] {
            QList<mdlPOSProductSearch::Found> rows;
            QString error;
            return mdlPOSProductSearch::SearchPOSProducts(QStringLiteral("P100777"), {}, 50, &rows, &error)
                && rows.size() == 1;
        };
    default:
        return [] { return !mdlParty::LoadParties(QStringLiteral("PARTY 778"), QStringLiteral("All")).isEmpty(); };
    }
}

// Arguments: the list (0 stock list, 1 product picker, 2 party picker, 3 till picker, 4 party
// list), then the catalogue (0: 3,000 products, 1: 100,000).
void BM_SearchByCatalogueSize(benchmark::State& state)
{
    static const char* const lists[] = {"stock list", "product picker", "party picker", "till picker", "party list"};
    const db::ConnectionSettings& settings = state.range(1) == 0 ? FewProducts() : BenchSupport::Database();
    BenchSupport::Reopen(settings);
    gLoginScope = QStringLiteral("SUPER");
    state.SetLabel(std::string(lists[state.range(0)]) + (state.range(1) == 0 ? ", 3,000" : ", 100,000"));
    const std::function<bool()> search = SearchOf(static_cast<int>(state.range(0)));
    constexpr int kCounted = 20;
    EngineWork::Counts work;
    {
        search(); // its statement seen once, as the timed runs see it
        EngineWork::Meter meter(&work);
        for (int i = 0; i < kCounted; ++i) {
            if (!search())
                return BenchSupport::Fail(state, "the search failed");
            meter.CountPost();
        }
    }
    RawEngine::Compare(state, "the search failed", search, RawEngine::Connect::Once, settings);
    for (const auto& [name, total] : work.totals)
        state.counters[(name + QStringLiteral("_per_search")).toStdString()] = total / kCounted;
    BenchSupport::Reopen(BenchSupport::Database());
    gLoginScope = QStringLiteral("SUPER");
}
BENCHMARK(BM_SearchByCatalogueSize)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
