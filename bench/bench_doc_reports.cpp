// The sales and purchase document reports over 200,000 documents of each kind with 2,000,000
// lines each (two years of days, 400 parties, the suppliers' bills and payments in the ledger, a
// tenth of the suppliers with money on account): history and item reports over one month, the
// agings over every open document, the purchase register over one month; each within 1.5x of the
// same statement run directly on the engine. A run is what a screen does at once: the query, the
// counts and totals, and the first 40 rows made as the list shows them. Each report's plan is
// printed first.
#include "BenchSupport.h"
#include "RawEngine.h"
#include "core/db/Recordset.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocHistoryReport.h"
#include "reports/mdlDocItemReport.h"
#include "reports/mdlPurchaseRegisterReport.h"
#include "schema/mdlReceiptValue.h"
#include "schema/mdlStartupStep.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kParties = 400;
constexpr int kProducts = 2000;
constexpr int kDocuments = 200000;
constexpr int kLines = 2000000;
constexpr int kDays = 731; // 2023-01-01 .. 2024-12-31

using BenchSupport::Exec;

QString Day()
{
    return BenchSupport::DayAfter2023(kDays, true);
}

// Paid, partly paid and unpaid documents; a tenth are drafts, a twentieth void.
QString Money(const char* of)
{
    return QStringLiteral("(") + QString::fromLatin1(of) + QStringLiteral(" % 97) * 10 + 5");
}

bool FillSales(const QString& numbers)
{
    return Exec(QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, "
                               "InvoiceDate, DueDate, Status, DiscountAmount, Total, AmountPaid, BalanceAmount, PaymentStatus) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'SI-' || i, CASE WHEN i % 8 = 0 THEN 'QUOTATION' ELSE 'TAX' END, "
                                     "1 + i % %1, %2, CASE WHEN i % 7 = 0 THEN NULL ELSE %2 END, "
                                     "CASE WHEN i % 10 = 0 THEN 'DRAFT' WHEN i % 20 = 1 THEN 'VOID' ELSE 'POSTED' END, 0, "
                                     "%3, (i % 3) * (%3) / 2, %3 - (i % 3) * (%3) / 2, "
                                     "CASE i % 3 WHEN 0 THEN 'UNPAID' WHEN 1 THEN 'PARTIAL' ELSE 'PAID' END FROM n")
                          .arg(kParties)
                          .arg(Day(), Money("i")),
                {kDocuments})
           && Exec(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, UnitPrice, "
                                  "DiscountAmount, TaxAmount, LineAmount) ")
                       + numbers
                       + QStringLiteral("SELECT 1 + i % %1, 1 + i % %2, 1 + i % 5, 10 + i % 50, 0, 0, "
                                        "(1 + i % 5) * (10 + i % 50) FROM n")
                             .arg(kDocuments)
                             .arg(kProducts),
                   {kLines});
}

bool FillSupplierInvoices(const QString& numbers)
{
    return Exec(QStringLiteral("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, SupplierID, "
                               "InvoiceDate, Status, Total, AmountPaid, BalanceAmount, PaymentStatus) ")
                    + numbers
                    + QStringLiteral("SELECT 1, 1, 'PI-' || i, 1 + i % %1, %2, "
                                     "CASE WHEN i % 10 = 0 THEN 'DRAFT' ELSE 'POSTED' END, %3, 0, %3, 'UNPAID' FROM n")
                          .arg(kParties)
                          .arg(Day(), Money("i")),
                {kDocuments})
           && Exec(QStringLiteral("INSERT INTO tbl_SupplierInvoiceLine (SupplierInvoiceID, ProductID, Quantity, UnitPrice, "
                                  "DiscountAmount, TaxAmount, LineAmount) ")
                       + numbers
                       + QStringLiteral("SELECT 1 + i % %1, 1 + i % %2, 1 + i % 5, 8 + i % 40, 0, 0, "
                                        "(1 + i % 5) * (8 + i % 40) FROM n")
                             .arg(kDocuments)
                             .arg(kProducts),
                   {kLines})
           // The supplier aging reads what the ledger owes each supplier: a posted bill credits him, and
           // a third of them are half paid.
           && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, PartyID, Debit, "
                                  "Credit, RefType, RefID) SELECT TenantID, 1, InvoiceDate, 1, SupplierID, 0, Total, "
                                  "'PURCHASE', SupplierInvoiceID FROM tbl_SupplierInvoice WHERE Status = 'POSTED' "
                                  "UNION ALL SELECT TenantID, 1, InvoiceDate, 1, SupplierID, Total / 2, 0, 'PAYMENT', "
                                  "SupplierInvoiceID FROM tbl_SupplierInvoice WHERE Status = 'POSTED' "
                                  "AND SupplierInvoiceID % 3 = 0"))
           // A tenth of the suppliers hold money on account, which their oldest bills take first.
           && Exec(QStringLiteral("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, PartyID, ReferenceType, "
                                  "TotalAmount, IsCancelled) ")
                       + numbers
                       + QStringLiteral("SELECT 1, 1, 'ACC-' || i, 10 * (1 + i % %1), 'GENERAL', 50 + i % 100, 0 FROM n")
                             .arg(kParties / 10),
                   {kParties * 10});
}

// One order per note; each note's ten lines are its order's ten lines; a third of the notes
// carry a payment, a tenth are not posted yet.
bool FillReceipts(const QString& numbers)
{
    return Exec(QStringLiteral("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status) ") + numbers
                    + QStringLiteral("SELECT 1, 1, 'PO-' || i, 1 + i % %1, 'APPROVED' FROM n").arg(kParties),
                {kDocuments})
           && Exec(QStringLiteral("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, UnitPrice) ") + numbers
                       + QStringLiteral("SELECT 1 + (i - 1) / 10, 1 + i % %1, 5 + i % 30 FROM n").arg(kProducts),
                   {kLines})
           && Exec(QStringLiteral("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, SupplierID, "
                                  "ReceiptDate, Status) ")
                       + numbers
                       + QStringLiteral("SELECT 1, 1, 'GRN-' || i, i, 1 + i % %1, %2, "
                                        "CASE WHEN i % 10 = 0 THEN 'RECEIVED' ELSE 'POSTED' END FROM n")
                             .arg(kParties)
                             .arg(Day()),
                   {kDocuments})
           && Exec(QStringLiteral("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, QuantityAccepted) ")
                       + numbers + QStringLiteral("SELECT 1 + (i - 1) / 10, i, 1 + i % %1, 1 + i % 4 FROM n").arg(kProducts),
                   {kLines})
           && Exec(QStringLiteral("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, ReferenceType, ReferenceID, "
                                  "TotalAmount, IsCancelled) ")
                       + numbers
                       + QStringLiteral("SELECT 1, 1, 'PAY-' || i, CASE WHEN i % 2 = 0 THEN 'GRN' ELSE 'PURCHASE_ORDER' END, "
                                        "3 * i, 50 + i % 100, CASE WHEN i % 25 = 0 THEN 1 ELSE 0 END FROM n"),
                   {kDocuments / 3});
}

bool Fill()
{
    const QString numbers = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    const bool made =
        Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, Phone, IsCustomer, IsSupplier, IsActive) ") + numbers
                 + QStringLiteral("SELECT 1, 'Party ' || i, '07' || i, 1, 1, 1 FROM n"),
             {kParties})
        && Exec(QStringLiteral("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, PurchasePrice, SalesPrice) ")
                    + numbers + QStringLiteral("SELECT 1, 'P' || i, 'Product ' || i, 5 + i % 30, 10 + i % 50 FROM n"),
                {kProducts})
        && FillSales(numbers) && FillSupplierInvoices(numbers) && FillReceipts(numbers)
        // The notes' lines went in directly: the notes take the value their writers keep.
        && mdlReceiptValue::KeepAll(mdlStartupStep::kEveryRow);
    return made && tx.Commit() && BenchSupport::DateLedgerRows() && BenchSupport::Analyze();
}

void Prepare()
{
    // The reports read what a new database holds (the till's sales beside the invoices, a bill's
    // note), its tables and indexes made as the start-up makes them.
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

struct Case {
    const char* name;
    const mdlDocReport::Design& (*design)();
    bool aging;
};

const Case kCases[] = {
    {"sales history", mdlDocHistoryReport::SalesHistory, false},
    {"sales items", mdlDocItemReport::SalesItems, false},
    {"customer aging", mdlDocAgingReport::CustomerAging, true},
    {"purchase history", mdlDocHistoryReport::PurchaseHistory, false},
    {"purchase items", mdlDocItemReport::PurchaseItems, false},
    {"supplier aging", mdlDocAgingReport::SupplierAging, true},
    {"purchase register", mdlPurchaseRegisterReport::PurchaseRegister, false},
};

mdlDocReport::Filter FilterOf(const Case& c)
{
    mdlDocReport::Filter filter;
    if (c.aging) {
        filter.asOf = QDate(2024, 12, 31);
    } else {
        filter.from = QDate(2024, 6, 1);
        filter.to = QDate(2024, 6, 30);
        filter.status = QStringLiteral("ALL");
    }
    return filter;
}

void PrintPlan(const Case& c)
{
    const mdlTicketReport::Query query = c.design().query(FilterOf(c));
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    QString error;
    auto rs = gConn.Query((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + query.sql,
                          query.params, &error);
    std::printf("-- plan of the %s --\n", c.name);
    for (; rs && !rs->Eof(); rs->MoveNext())
        std::printf("  %s\n", qPrintable(rs->Value(rs->FieldCount() - 1).toString()));
    if (!rs)
        std::printf("  %s\n", qPrintable(error));
}

// Argument: the case.
void BM_DocReport(benchmark::State& state)
{
    Prepare();
    const Case& c = kCases[state.range(0)];
    static bool printed[std::size(kCases)] = {};
    if (!printed[state.range(0)]) {
        PrintPlan(c);
        printed[state.range(0)] = true;
    }
    state.SetLabel(c.name);
    const mdlDocReport::Filter filter = FilterOf(c);
    RawEngine::Compare(state, "the report failed", [&c, filter] {
        mdlDocReport::Report report;
        QString error;
        if (!mdlDocReport::Run(c.design(), filter, &report, &error) || report.rows.isEmpty())
            return false;
        QStringList totals = c.design().totalTexts(report);
        benchmark::DoNotOptimize(totals);
        BenchSupport::ReadShownRows(report.rows, 40);
        return true;
    });
}
BENCHMARK(BM_DocReport)->DenseRange(0, int(std::size(kCases)) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
