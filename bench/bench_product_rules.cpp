// The product screens' searches and the CSV product import. Each keystroke in the product
// list, the margin manager and the price settings manager runs one query over 100,000
// products (500 rows at most); budget under 50 ms on SQLite and within 1.2 times the raw
// engine. The managers' lists make a row's texts when it is shown, so their runs also make
// the first 40 rows as the list shows them at once. The import of 10,000 and 100,000 lines; budget within 1.5 times the same
// statements run raw, with the cost per line (items_per_second) flat between the two.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlProductImport.h"
#include "inventory/mdlProductMargin.h"
#include "inventory/mdlProductMaster.h"
#include "inventory/mdlProductPriceSettings.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kShownRows = 40;

bool Fill()
{
    db::Transaction tx(gConn);
    const bool made = BenchSupport::Exec(
        QStringLiteral("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, Category, SalesPrice, "
                       "PurchasePrice, MarginMode, MarginValue, AutoUpdateSellingPrice, AutoUpdateCost, IsActive) ")
            + BenchSupport::NumbersUpTo()
            + QStringLiteral("SELECT 1, 'P' || (100000 + i), 'PRODUCT ' || i, 'CATEGORY ' || (1 + i % 500), 10, 8, "
                             "CASE i % 3 WHEN 0 THEN 'AMOUNT' WHEN 1 THEN 'PERCENT' ELSE NULL END, i % 40, i % 2, "
                             "CASE WHEN i % 5 = 0 THEN NULL ELSE 1 END, CASE WHEN i % 25 = 0 THEN 0 ELSE 1 END FROM n"),
        {kProducts});
    return made && tx.Commit() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER"); // allowed the product keys without a role
}

const char* const kSearches[] = {"", "PRODUCT 99", "P1000", "CATEGORY 4"};

void BM_ProductMasterList(benchmark::State& state)
{
    Prepare();
    const QString text = QString::fromLatin1(kSearches[state.range(0)]);
    state.SetLabel(kSearches[state.range(0)]);
    RawEngine::Compare(state, "the product list failed", [text] {
        const auto rs = mdlProductMaster::ListProducts(text, nullptr);
        benchmark::DoNotOptimize(rs);
        return rs.has_value();
    });
}
BENCHMARK(BM_ProductMasterList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MarginList(benchmark::State& state)
{
    Prepare();
    const QString text = QString::fromLatin1(kSearches[state.range(0)]);
    state.SetLabel(kSearches[state.range(0)]);
    RawEngine::Compare(state, "the margin list failed", [text] {
        const auto table = mdlProductMargin::ListRules(text, 1, nullptr);
        if (!table)
            return false;
        BenchSupport::ReadShownRows(ProductListView::ShownRows(*table), kShownRows);
        return true;
    });
}
BENCHMARK(BM_MarginList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PriceSettingsList(benchmark::State& state)
{
    Prepare();
    const QString text = QString::fromLatin1(kSearches[state.range(0)]);
    state.SetLabel(kSearches[state.range(0)]);
    RawEngine::Compare(state, "the price settings list failed", [text] {
        const auto table = mdlProductPriceSettings::ListSettings(text, 2, nullptr);
        if (!table)
            return false;
        BenchSupport::ReadShownRows(ProductListView::ShownRows(*table), kShownRows);
        return true;
    });
}
BENCHMARK(BM_PriceSettingsList)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run imports into a tenant of its own, so no line is a duplicate of an earlier run.
void BM_ProductImport(benchmark::State& state)
{
    Prepare();
    const int lines = static_cast<int>(state.range(0));
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import_%1.csv").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the import file");
        return;
    }
    file.write("Code,Name,Category,UOM,PurchasePrice,SalesPrice,ReorderLevel\n");
    for (int i = 0; i < lines; ++i)
        file.write(QStringLiteral("IMP%1,\"IMPORTED, %1\",CATEGORY %2,PCS,%3.25,%3.75,%4\n")
                       .arg(i)
                       .arg(i % 500)
                       .arg(i % 1000)
                       .arg(i % 50)
                       .toUtf8());
    file.close();
    static int nextTenant = 1000;
    RawEngine::Compare(state, "the import failed", [&] {
        gTenantID = ++nextTenant;
        QString log;
        const int imported = mdlProductImport::ImportProductsFromCsv(path, log);
        gTenantID = 1;
        return imported == lines;
    });
    state.SetItemsProcessed(state.iterations() * lines);
    BenchSupport::MarkUnderProgress(state);
}
BENCHMARK(BM_ProductImport)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
