// The inventory reports over a large catalogue. Data: 100,000 products held in 3 branches
// (300,000 stock rows), 1,000,000 stock-ledger rows (1,000 products, one movement a day for
// 1,000 days) and 1,000,000 sales invoice lines (100,000 posted invoices of 10 lines over the
// same days). Budgets on SQLite: the stock valuation, zero stock, reorder alerts and a 30-day
// top-sellers list under 1 s, slow-moving items under 2 s, a month of movements under 0.3 s,
// each within 1.5x of its statements run alone (the month of movements: its own statements);
// every movement kept opens on its count, net and first window, and the valuation and
// slow-moving items on their count, total and first rows; the screen opens on the valuation
// under 1 s.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "reports/mdlInventoryReportLoaders.h"
#include "reports/mdlStockValuation.h"
#include "reports/mdlTopSelling.h"
#include "widgets/FormRegistry.h"
#include <QAbstractItemView>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kLedgerProducts = 1000;
constexpr int kDays = 1000;
constexpr int kInvoicesPerDay = 100;
constexpr int kLinesPerInvoice = 10;
const QDate kFirstDay(2023, 1, 1);

const QString kCounter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

bool Run(const QString& sql, const QVariantList& params = {})
{
    if (gConn.Execute(sql, params))
        return true;
    qFatal("filling the report tables failed: %s", qPrintable(gConn.LastError()));
}

bool Fill()
{
    db::Transaction tx(gConn);
    Run(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, Category, UnitOfMeasure, "
                       "PurchasePrice, SalesPrice, ReorderLevel, MinStock, MaxStock, IsActive) ")
            + kCounter
            + QStringLiteral("SELECT 1, 1, 'P' || i, 'Product ' || i, 'CAT' || (i % 20), 'PCS', 5, 8, i % 50, 5, 100, 1 "
                             "FROM n"),
        {kProducts});
    Run(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, "
                       "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive) "
                       "SELECT 1, b.i, p.ProductID, '', p.ProductID % 60 - 5, 0, p.ProductID % 60 - 5, 5, 0, 1 "
                       "FROM tbl_Product p CROSS JOIN (SELECT 1 AS i UNION ALL SELECT 2 UNION ALL SELECT 3) b"));
    const int firstProduct = ExecScalar(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product")).toInt();
    for (int day = 0; day < kDays; ++day) {
        const QString when = db::DateText(kFirstDay.addDays(day)) + QStringLiteral(" 10:00:00");
        // Both date columns, as the stock core writes them; every third movement goes out.
        Run(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, MovementType, "
                           "ReferenceDocType, ReferenceType, ProductID, QuantityMoved, Quantity, TransactionDate, "
                           "MovementDate, CreatedBy) ")
                + kCounter
                + QStringLiteral("SELECT 1, 1 + i % 3, ?, ?, 'GRN', 'GRN', ? + i - 1, ?, ?, ?, ?, 1 FROM n"),
            {kLedgerProducts, day % 3 == 2 ? QStringLiteral("OUT") : QStringLiteral("IN"),
             day % 3 == 2 ? QStringLiteral("OUT") : QStringLiteral("IN"), firstProduct, day % 3 == 2 ? -1 : 2,
             day % 3 == 2 ? -1 : 2, when, when});
        Run(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceDate, Status) ") + kCounter
                + QStringLiteral("SELECT 1, 1, 'SI-' || i, ?, 'POSTED' FROM n"),
            {kInvoicesPerDay, when});
        Run(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, LineAmount, LineTotal) ")
                + kCounter
                + QStringLiteral("SELECT s.InvoiceID, ? + (s.InvoiceID * 7 + n.i * 13) % ?, 1 + n.i % 3, 25, 25 "
                                 "FROM tbl_SalesInvoice s CROSS JOIN n WHERE s.InvoiceDate = ?"),
            {kLinesPerInvoice, firstProduct, kProducts, when});
    }
    if (!tx.Commit())
        return false;
    return BenchSupport::AnalyzeTables(
        {"tbl_Product", "tbl_Stock", "tbl_StockLedger", "tbl_SalesInvoice", "tbl_SalesInvoiceLine"});
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

std::function<bool()> LoadReport(mdlInventoryReportLoaders::ReportType type, const QString& from = {},
                                 const QString& to = {})
{
    // The rows a screen shows first are read too: a report read a window at a time reads them after its count.
    return [type, from, to] {
        mdlInventoryReportLoaders::Report report;
        QString error;
        if (!mdlInventoryReportLoaders::Load(type, {0, 0, from, to}, &report, &error) || report.rows.isEmpty())
            return false;
        for (qsizetype row = 0; row < std::min<qsizetype>(40, report.rows.size()); ++row)
            if (report.rows.at(row).cells.isEmpty())
                return false;
        return true;
    };
}

void Loader(benchmark::State& state, mdlInventoryReportLoaders::ReportType type)
{
    PrepareDatabase();
    RawEngine::Compare(state, "inventory report failed", LoadReport(type));
}

void BM_StockValuationReport(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "stock valuation failed", [] {
        QList<mdlStockValuation::Row> rows;
        QString error;
        return mdlStockValuation::Load({}, &rows, &error) && !rows.isEmpty();
    });
}
BENCHMARK(BM_StockValuationReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ValuationLoader(benchmark::State& state)
{
    Loader(state, mdlInventoryReportLoaders::ReportType::Valuation);
}
BENCHMARK(BM_ValuationLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ZeroStock(benchmark::State& state)
{
    Loader(state, mdlInventoryReportLoaders::ReportType::ZeroStock);
}
BENCHMARK(BM_ZeroStock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReorderAlerts(benchmark::State& state)
{
    Loader(state, mdlInventoryReportLoaders::ReportType::ReorderAlerts);
}
BENCHMARK(BM_ReorderAlerts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SlowMoving(benchmark::State& state)
{
    Loader(state, mdlInventoryReportLoaders::ReportType::SlowMoving);
}
BENCHMARK(BM_SlowMoving)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Tens of thousands of rows, each made into the texts the report shows: that work is shown apart.
void BM_MonthOfMovements(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::CompareOwnWork(state, "inventory report failed",
                              LoadReport(mdlInventoryReportLoaders::ReportType::Movements, QStringLiteral("2024-06-01"),
                                         QStringLiteral("2024-06-30")));
}
BENCHMARK(BM_MonthOfMovements)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every movement kept, as the screen opens on them: the count, the net and the first window
// shown; argument 1: then scrolled to the end, its last window shown.
void BM_AllMovementsFirstWindow(benchmark::State& state)
{
    PrepareDatabase();
    const bool toTheEnd = state.range(0) == 1;
    RawEngine::Compare(state, "inventory report failed", [toTheEnd] {
        mdlInventoryReportLoaders::Report report;
        QString error;
        if (!mdlInventoryReportLoaders::Load(mdlInventoryReportLoaders::ReportType::Movements,
                                             {0, 0, db::DateText(kFirstDay), db::DateText(kFirstDay.addDays(kDays))},
                                             &report, &error)
            || report.rows.size() != kLedgerProducts * kDays)
            return false;
        for (int row = 0; row < 40; ++row)
            if (report.rows.at(row).cells.isEmpty())
                return false;
        for (qsizetype row = toTheEnd ? report.rows.size() - 40 : report.rows.size(); row < report.rows.size(); ++row)
            if (report.rows.at(row).cells.isEmpty())
                return false;
        return true;
    });
}
BENCHMARK(BM_AllMovementsFirstWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen as the menu opens it, on the valuation of every product: building its widgets is
// work no replay of its statements does, shown apart.
void BM_OpenInventoryReports(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::CompareOwnWork(state, "the screen did not load", [] {
        bool shown = false;
        const bool clean = RawEngine::RanClean([&shown] {
            QWidget* form = FormRegistry::CreateForm(QStringLiteral("frmInventoryReports"));
            // The rows the list shows first, read as it paints them.
            const auto* list = form->findChild<QAbstractItemView*>(QStringLiteral("lvReport"));
            const QAbstractItemModel* rows = list ? list->model() : nullptr;
            shown = rows && rows->rowCount() > 40;
            for (int row = 0; shown && row < 40; ++row)
                shown = !rows->data(rows->index(row, 0)).toString().isEmpty();
            delete form;
        });
        return clean && shown;
    });
}
BENCHMARK(BM_OpenInventoryReports)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TopSellers30Days(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "top sellers failed", [] {
        QList<mdlTopSelling::Row> rows;
        QString error;
        return mdlTopSelling::Load({QDate(2024, 6, 1), QDate(2024, 6, 30), mdlTopSelling::SortBy::Revenue, 25}, &rows,
                                   &error)
            && rows.size() == 25;
    });
}
BENCHMARK(BM_TopSellers30Days)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
