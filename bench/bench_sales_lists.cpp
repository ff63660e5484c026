// The two lists of sales documents over 200,000 documents of one tenant: the newest 500
// quotations of a quarter (by status and by a search text), and the sales invoice list of
// a month, by payment state and for one customer. The quotation list is one query; the invoice
// list counts and totals its documents, then reads the 40 rows its screen shows at once.
// Target: within 1.5 times the raw engine running the same statements.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSalesLists.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kDocuments = 200000;
constexpr int kCustomers = 2000;
const char* const kTypes = "CASE i % 4 WHEN 0 THEN 'QUOTATION' WHEN 1 THEN 'SALES_ORDER' ELSE 'TAX' END";

bool Fill()
{
    db::Transaction tx(gConn);
    const bool made =
        BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) ")
                               + BenchSupport::NumbersUpTo()
                               + QStringLiteral("SELECT 1, 'CUSTOMER ' || i, 1, 1 FROM n"),
                           {kCustomers})
        && BenchSupport::Exec(
            QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, "
                           "InvoiceDate, Status, SubTotal, TaxAmount, Total, AmountPaid, PaymentStatus, Notes) ")
                + BenchSupport::NumbersUpTo()
                + QStringLiteral("SELECT 1, 1, 'SI-' || (1000000 + i), %1, 1 + i % %2, %3, "
                                 "CASE WHEN i % 3 = 0 THEN 'DRAFT' WHEN i % 3 = 1 THEN 'APPROVED' ELSE 'POSTED' END, "
                                 "100, 5, 105, CASE WHEN i % 5 = 0 THEN 105 WHEN i % 5 = 1 THEN 50 ELSE 0 END, "
                                 "CASE WHEN i % 5 = 0 THEN 'PAID' WHEN i % 5 = 1 THEN 'PARTIAL' ELSE 'UNPAID' END, "
                                 "'NOTE ' || i FROM n")
                      .arg(QString::fromLatin1(kTypes))
                      .arg(kCustomers)
                      .arg(BenchSupport::DayAfter2023(1000, false)),
            {kDocuments});
    return made && tx.Commit() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    gLoginScope = QStringLiteral("SUPER");
}

void BM_QuotationList(benchmark::State& state)
{
    Prepare();
    const bool searched = state.range(0) == 1;
    state.SetLabel(searched ? "DRAFT, search CUSTOMER 12" : "all");
    mdlSalesLists::QuotationFilter filter{QStringLiteral("QUOTATION"), QDate(2023, 1, 1), QDate(2025, 12, 31),
                                          searched ? QStringLiteral("DRAFT") : QString(),
                                          searched ? QStringLiteral("CUSTOMER 12") : QString()};
    RawEngine::Compare(state, "the quotation list failed", [filter] {
        const auto rows = mdlSalesLists::QuotationRows(filter, nullptr);
        benchmark::DoNotOptimize(rows);
        return rows.has_value();
    });
}
BENCHMARK(BM_QuotationList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InvoiceList(benchmark::State& state)
{
    Prepare();
    mdlSalesLists::InvoiceFilter filter;
    if (state.range(0) == 0) {
        filter.from = QDate(2023, 3, 1);
        filter.to = QDate(2023, 3, 31);
        state.SetLabel("a month");
    } else if (state.range(0) == 1) {
        filter.status = QStringLiteral("PARTIAL");
        state.SetLabel("every partly paid");
    } else {
        state.SetLabel("everything");
    }
    RawEngine::Compare(state, "the sales invoice list failed", [filter] {
        const auto list = mdlSalesLists::InvoiceRows(filter, nullptr);
        if (list)
            BenchSupport::ReadShownRows(list->rows, 40);
        return list.has_value();
    });
}
BENCHMARK(BM_InvoiceList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
