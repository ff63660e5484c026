// The ticketing profit and loss over a ledger of 1,000,000 rows (500 heads in income, expense
// and asset groups, a quarter of the income rows posted by ticket invoices) beside 100,000
// ticket lines of 40,000 invoices, 5,000 commissions and 5,000 airline memos, four years of
// days. Budget: within 1.5x of the same statements run directly on the engine, on both engines, and
// under half a second: the past months are read from their kept sums.
#include "RawEngine.h"
#include "core/db/SchemaBuilder.h"
#include "reports/mdlTicketingPL.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlKeptSumTriggers.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlPortalTables.h"
#include "schema/mdlSecurityTables.h"
#include "schema/mdlTravelInvoiceTables.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kPlHeads = 500;
constexpr int kPlLedgerRows = 1000000;
constexpr int kPlInvoices = 40000;
constexpr int kPlLines = 100000;
constexpr int kPlSideRows = 5000; // commissions and memos each
constexpr int kPlDays = 1461;     // 2021-01-01 .. 2024-12-31

bool PlRun(const QString& sql, int count = 0)
{
    QString error;
    if (gConn.Execute(sql, count ? QVariantList{count} : QVariantList{}, &error))
        return true;
    qWarning("%s: %s", qPrintable(sql.left(60)), qPrintable(error));
    return false;
}

// The moment of row i: one of the four years' days, at a minute of the working day.
QString PlMoment()
{
    return gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("TIMESTAMP '2021-01-01 08:00:00' + (i % %1) * INTERVAL '1 day' + (i % 540) * INTERVAL '1 minute'")
              .arg(kPlDays)
        : QStringLiteral("datetime('2021-01-01 08:00:00', '+' || (i % %1) || ' days', '+' || (i % 540) || ' minutes')")
              .arg(kPlDays);
}

// Rows 1..count of a generated series, for "INSERT ... SELECT ... FROM n".
QString PlSeries(const QString& insert, const QString& select)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ") + insert
        + QStringLiteral(" SELECT ") + select + QStringLiteral(" FROM n");
}

bool BuildBusiness()
{
    // The settings hold the business name the statement prints.
    for (const QList<db::TableDef>& tables : {mdlSecurityTables::Tables(), mdlAccountsTravelTables::Tables(),
                                             mdlTravelInvoiceTables::Tables(), mdlPortalTables::Tables(),
                                             mdlMenuSettingsTables::Tables()})
        if (!db::EnsureTables(tables))
            return false;
    const QString at = PlMoment();
    db::Transaction tx(gConn);
    const bool made =
        PlRun(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('BENCH TRAVEL', 'BT', 1)"))
        && PlRun(QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (1, 'HEAD OFFICE', 1)"))
        && PlRun(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES "
                                "(1, 'Ticket Sales', 'INCOME', 1), (1, 'Other Income', 'INCOME', 1), "
                                "(1, 'Office Costs', 'EXPENSE', 1), (1, 'Staff Costs', 'EXPENSE', 1), "
                                "(1, 'Cash & Bank', 'ASSET', 1)"))
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, "
                                         "AccountName, IsActive)"),
                          // Heads 5 and 8 are the ticket sales and cost the ticketing postings write to.
                          QStringLiteral("1, 1 + (i % 5), CASE i WHEN 5 THEN 'TKT_SALES' WHEN 8 THEN 'TKT_COST' "
                                         "ELSE 'PL' || i END, 'P&L Head ' || i, 1")),
                 kPlHeads)
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, "
                                         "Credit, RefType, RefID, Narration)"),
                          QStringLiteral("1, 1, %1, 1 + (i % %2), CASE WHEN i % 3 = 0 THEN (i % 71) * 5 ELSE 0 END, "
                                         "CASE WHEN i % 3 = 0 THEN 0 ELSE (i % 83) * 5 END, "
                                         "CASE WHEN i % 4 = 0 THEN 'TICKET_INV' ELSE 'VOUCHER' END, i, 'Bench'")
                              .arg(at)
                              .arg(kPlHeads)),
                 kPlLedgerRows)
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, "
                                         "Status, IsCancelled)"),
                          QStringLiteral("1, 1, 'TI-' || i, %1, 'SOLD', CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END").arg(at)),
                 kPlInvoices)
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, SellingPrice, "
                                         "SupplierAmount, IsDeleted)"),
                          QStringLiteral("1 + (i % %1), 1, CASE i % 4 WHEN 0 THEN 'TICKET' WHEN 1 THEN 'HOTEL' "
                                         "WHEN 2 THEN 'CAR' ELSE 'SERVICE' END, 100 + (i % 900), 80 + (i % 700), "
                                         "CASE WHEN i % 97 = 0 THEN 1 ELSE 0 END")
                              .arg(kPlInvoices)),
                 kPlLines)
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_Commission (TenantID, CommissionAmount, Status, PaidDate)"),
                          QStringLiteral("1, 10 + (i % 40), CASE WHEN i % 3 = 0 THEN 'PENDING' ELSE 'PAID' END, %1")
                              .arg(at)),
                 kPlSideRows)
        && PlRun(PlSeries(QStringLiteral("INSERT INTO tbl_TicketADM (TenantID, ADMType, Amount, Status, ADMDate)"),
                          QStringLiteral("1, CASE WHEN i % 4 = 0 THEN 'ACM' ELSE 'ADM' END, 25 + (i % 60), "
                                         "CASE WHEN i % 5 = 0 THEN 'OPEN' ELSE 'PAID' END, %1")
                              .arg(at)),
                 kPlSideRows);
    if (!made || !tx.Commit() || !BenchSupport::DateLedgerRows())
        return false;
    // As every database stands, new or upgraded: the ledger's triggers there, so the warm-up run
    // keeps the past months and the timed runs read them.
    mdlKeptSumTriggers::EnsureTriggers();
    return mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months) && PlRun(gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("VACUUM ANALYZE")
                                                                 : QStringLiteral("ANALYZE"));
}

// Argument: the period, 0 one month, 1 one year, 2 all four years; the second, 1 for the
// ticketing scope.
void BM_TicketingProfitLoss(benchmark::State& state)
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Empty, BuildBusiness);
    const QDate to(2024, 12, 31);
    const QDate from = state.range(0) == 0 ? QDate(2024, 3, 1) : state.range(0) == 1 ? QDate(2024, 1, 1)
                                                                                      : QDate(2021, 1, 1);
    const QDate last = state.range(0) == 0 ? QDate(2024, 3, 31) : to;
    const QString scope = state.range(1) == 1 ? QStringLiteral("TICKETING") : QString();
    RawEngine::Compare(state, "BuildTicketingPLPrintData failed", [from, last, scope] {
        const mdlTicketingPL::PrintData data = mdlTicketingPL::BuildTicketingPLPrintData(from, last, scope);
        return !data.IsEmpty() && mdlTicketingPL::NumberOf(data, QStringLiteral("TOTAL_INCOME_N")) > Currency();
    });
}
BENCHMARK(BM_TicketingProfitLoss)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->MinTime(2) // the short periods take a few iterations to settle
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
