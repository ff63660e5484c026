// The item charges and the line commission of one sales document against 100 item charge
// rules and 100 commission rules, over 1,000 products. Budgets: under 10 ms on SQLite for a
// 100-line document, its statements within 1.5x of the raw engine's and the matching of lines
// to rules shown apart as the program's own work; the item charges read their rules,
// the party and the categories once per document, so their statements do not grow with the
// lines (the counter charge_statements, shown for 10 and 100 lines).
#include "RawEngine.h"
#include "core/base/Session.h"
#include "sales/mdlItemCharges.h"
#include "sales/mdlSalesCommission.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kChargeProducts = 1000;
constexpr int kChargeRules = 100;
constexpr int kCommissionRules = 100;
constexpr int kMaxLines = 100;

bool FillChargeRules()
{
    using BenchSupport::Exec;
    const QString n = BenchSupport::NumbersUpTo();
    db::Transaction tx(gConn);
    const bool filled =
        Exec(QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, SalesPrice, Category, "
                            "IsActive) ")
                 + n + QStringLiteral("SELECT 1, 1, 'CH' || i, 'Charged ' || i, 10, 'CAT' || (i % 20), 1 FROM n"),
             {kChargeProducts})
        && Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer) VALUES (1, 'Charge customer', 1)"))
        && Exec(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (1, 'Charge salesman')"))
        // A third by category, a third by product, a third on everything; half of them percentages.
        && Exec(QStringLiteral("INSERT INTO tbl_ItemCharge (TenantID, ChargeName, ScopeType, ScopeValue, ChargeType, "
                               "ChargeValue, AppliesTo, Priority) ")
                    + n
                    + QStringLiteral("SELECT 1, 'Fee ' || i, CASE i % 3 WHEN 0 THEN 'CATEGORY' WHEN 1 THEN 'PRODUCT' "
                                     "ELSE 'ALL' END, CASE i % 3 WHEN 0 THEN 'CAT' || (i % 20) WHEN 1 THEN "
                                     "CAST((SELECT MIN(ProductID) FROM tbl_Product WHERE ProductCode LIKE 'CH%') + i * 7 "
                                     "AS TEXT) ELSE '' END, CASE i % 2 WHEN 0 THEN 'PERCENT' ELSE 'FIXED' END, 0.05, "
                                     "CASE i % 4 WHEN 0 THEN 'POS' ELSE 'BOTH' END, i % 10 FROM n"),
                {kChargeRules})
        && Exec(QStringLiteral("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, SalesmanPartyID, "
                               "CategoryName, MinAmount, CommissionPercent, Priority) ")
                    + n
                    + QStringLiteral("SELECT 1, 'Rule ' || i, CASE i % 4 WHEN 0 THEN 'SALESMAN_CATEGORY' WHEN 1 THEN "
                                     "'CATEGORY' WHEN 2 THEN 'SALESMAN' ELSE 'DEFAULT' END, (SELECT MAX(PartyID) FROM "
                                     "tbl_Party WHERE PartyName = 'Charge salesman'), CASE WHEN i % 4 < 2 THEN 'CAT' || "
                                     "(i % 20) ELSE NULL END, i % 5 * 10, 1 + i % 7, i % 3 FROM n"),
                {kCommissionRules})
        && Exec(QStringLiteral("UPDATE tbl_SalesPolicy SET CommissionScope = 'LINE' WHERE TenantID = 1"));
    return filled && tx.Commit() && BenchSupport::Analyze();
}

int FirstChargeId(const char* sql)
{
    return ExecScalar(QString::fromLatin1(sql)).toInt();
}

// A posted invoice of `lines` lines for the salesman, made once per line count.
int ChargeInvoice(int lines)
{
    const int salesman = FirstChargeId("SELECT MAX(PartyID) FROM tbl_Party WHERE PartyName = 'Charge salesman'");
    const int invoice = int(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, SalesmanID, Total, Status) "
                       "VALUES (1, 1, ?, ?, ?, 'POSTED')"),
        {QStringLiteral("CH-%1").arg(lines), salesman, lines * 40}, QStringLiteral("InvoiceID")));
    BenchSupport::Exec(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, LineAmount) ")
                           + BenchSupport::NumbersUpTo()
                           + QStringLiteral("SELECT ?, (SELECT MIN(ProductID) FROM tbl_Product WHERE ProductCode LIKE "
                                            "'CH%') + i * 7, 4, 40 FROM n"),
                       {lines, invoice});
    return invoice;
}

QList<mdlItemCharges::ChargeLine> ChargeLines(int invoice)
{
    QList<mdlItemCharges::ChargeLine> lines;
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, Quantity, LineAmount FROM tbl_SalesInvoiceLine "
                                         "WHERE InvoiceID = ? ORDER BY InvoiceLineID"),
                          {invoice});
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext())
        lines << mdlItemCharges::ChargeLine{r->Int(QStringLiteral("ProductID")), r->Money(QStringLiteral("Quantity")),
                                                r->Money(QStringLiteral("LineAmount"))};
    return lines;
}

// Argument: the document's lines. A unit charges every line, then takes back the invoice's
// commission and posts it again, as a replay does: the two take turns.
void BM_DocumentChargesAndCommission(benchmark::State& state)
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, FillChargeRules);
    const int invoice = ChargeInvoice(int(state.range(0)));
    const QList<mdlItemCharges::ChargeLine> lines = ChargeLines(invoice);
    const int customer = FirstChargeId("SELECT MAX(PartyID) FROM tbl_Party WHERE PartyName = 'Charge customer'");

    std::vector<db::TracedStatement> traced;
    gConn.SetTrace(&traced);
    mdlItemCharges::CalcDocumentCharges(lines, customer, QStringLiteral("SALES"));
    gConn.SetTrace(nullptr);
    state.counters["charge_statements"] = double(traced.size());

    RawEngine::CompareOwnWork(state, "the document's charges or commission failed", [&] {
        Currency total;
        for (const mdlItemCharges::LineCharge& charge :
             mdlItemCharges::CalcDocumentCharges(lines, customer, QStringLiteral("SALES")))
            total += charge.total;
        return total > Currency()
            && gConn.Execute(QStringLiteral("DELETE FROM tbl_Commission WHERE TenantID = 1 AND SourceType = "
                                            "'SALES_INVOICELINE' AND SourceID IN (SELECT InvoiceLineID FROM "
                                            "tbl_SalesInvoiceLine WHERE InvoiceID = ?)"),
                             {invoice})
            && mdlSalesCommission::PostInvoiceCommission(invoice);
    }, RawEngine::Turns::Always);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DocumentChargesAndCommission)->Arg(10)->Arg(kMaxLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
