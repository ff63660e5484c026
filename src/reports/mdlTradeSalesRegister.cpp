/*
 * Builds the SQL and the row cells of a sales list and hands both to the shared report as a
 * Design. Build asks SalesRows for a union of invoices, credit notes and till transactions, each
 * put together by Sales with its own tenant, period and customer conditions; MakeRow then turns a
 * record into cells. Placeholders are positional, so the values must be appended in the order in
 * which the question marks appear in the finished text.
 */
#include "reports/mdlTradeSalesRegister.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlTradeSalesRegister {

namespace {

using namespace mdlTicketReport;

// Positions in Design's options list, so reordering that list means changing these too. Position 0
// matches neither and takes both branches in SalesRows.
constexpr int kInvoicesOnly = 1;
constexpr int kTillOnly = 2;

// One kind of sale as the register's rows; its values appended to `params`.
QString Sales(const QString& select, const QString& dateColumn, const Filter& filter, QVariantList* params)
{
    *params << gTenantID;
    // The tenant is appended first because its question mark stands inside the select, ahead of
    // the period's. PeriodSql gets the same list and must run before the customer's value goes in.
    QString sql = select + QStringLiteral(" AND ") + PeriodSql(dateColumn, filter, params);
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND CustomerID = ?");
        *params << filter.partyId;
    }
    return sql;
}

// Posted invoices and completed till sales, less what credit notes and till refunds took back
// of them, each on its own day with its amounts below zero.
QString SalesRows(const Filter& filter, QVariantList* params)
{
    QStringList kinds;
    if (filter.optionIndex != kTillOnly) {
        kinds << Sales(QStringLiteral("SELECT 1 AS Kind, InvoiceID AS SaleID, TenantID, InvoiceNo AS DocNo, "
                                      "InvoiceDate AS SaleDate, CustomerID, Total - TaxAmount AS Net, TaxAmount AS Tax, "
                                      "Total, Status FROM tbl_SalesInvoice WHERE TenantID = ? AND Status = 'POSTED'"),
                       QStringLiteral("InvoiceDate"), filter, params);
        // A credit note with total 110 and tax 10 gives net 10 - 110 = -100, tax -10 and total
        // -110. A missing status counts as live, since COALESCE makes it blank before the
        // comparison.
        kinds << Sales(QStringLiteral("SELECT 4 AS Kind, CreditNoteID AS SaleID, TenantID, CreditNoteNo AS DocNo, "
                                      "CreditDate AS SaleDate, CustomerID, TaxAmount - Total AS Net, -TaxAmount AS Tax, "
                                      "-Total AS Total, Status FROM tbl_CreditNote "
                                      "WHERE TenantID = ? AND UPPER(COALESCE(Status, '')) NOT IN ('VOID', 'CANCELLED')"),
                       QStringLiteral("CreditDate"), filter, params);
    }
    // A missing refund mark counts as a sale, kind 2. A refund with total 55 and tax 5 becomes
    // kind 3 with -50, -5 and -55.
    if (filter.optionIndex != kInvoicesOnly)
        kinds << Sales(QStringLiteral("SELECT CASE WHEN COALESCE(IsRefund, 0) = 0 THEN 2 ELSE 3 END AS Kind, "
                                      "TransactionID AS SaleID, TenantID, TransactionNo AS DocNo, TransactionDate AS SaleDate, "
                                      "CustomerID, (CASE WHEN COALESCE(IsRefund, 0) = 0 THEN 1 ELSE -1 END) * (TotalAmount - "
                                      "TaxAmount) AS Net, (CASE WHEN COALESCE(IsRefund, 0) = 0 THEN 1 ELSE -1 END) * TaxAmount "
                                      "AS Tax, (CASE WHEN COALESCE(IsRefund, 0) = 0 THEN 1 ELSE -1 END) * TotalAmount AS Total, "
                                      "Status "
                                      "FROM tbl_POSTransaction WHERE TenantID = ? AND Status = 'COMPLETED'"),
                       QStringLiteral("TransactionDate"), filter, params);
    // The option cannot be both 1 and 2, so there is at least one select to join. A union matches
    // columns by position, so the selects must keep the same columns in the same order.
    return QStringLiteral("FROM (") + kinds.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") s");
}

// What each kind of row is called in the Source column.
QString SourceOf(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Invoice");
    case 2:
        return QStringLiteral("Till");
    case 3:
        return QStringLiteral("Refund");
    }
    // Kind 4 ends here, as would any number not listed above.
    return QStringLiteral("Credit Note");
}

db::WindowedQuery Build(const Filter& filter)
{
    db::WindowedQuery query;
    query.columns = QStringLiteral("s.DocNo, s.SaleDate, COALESCE(p.PartyName, 'Walk-in Customer') AS CustomerName, "
                                   "s.Kind, s.Net, s.Tax, s.Total, COALESCE(s.Status, '') AS Status");
    // The left join keeps a sale that has no matching party; its name then falls back to the
    // walk-in text.
    query.from = SalesRows(filter, &query.params)
        + QStringLiteral(" LEFT JOIN tbl_Party p ON p.PartyID = s.CustomerID AND p.TenantID = s.TenantID");
    // A second call, because the count has its own parameter list to fill. The party join is left
    // out, as it serves the customer's name alone.
    query.countFrom = SalesRows(filter, &query.countParams);
    // Kind and id settle the order of sales on the same day, so that it stays the same from one
    // window to the next.
    query.order = QStringLiteral("s.SaleDate DESC, s.Kind, s.SaleID DESC");
    query.totals = QStringLiteral("SUM(s.Net) AS Amount1, SUM(s.Tax) AS Amount2, SUM(s.Total) AS Amount3");
    return query;
}

void MakeRow(const db::Recordset& rs, Row* row)
{
    // The cells go in by position and must follow the order of Design's columns and CSV headings.
    row->Text(rs.Text(QStringLiteral("DocNo")));
    row->Text(ShownDateOrToday(rs.Date(QStringLiteral("SaleDate"))));
    row->Text(rs.Text(QStringLiteral("CustomerName")));
    row->Text(SourceOf(rs.Int(QStringLiteral("Kind"))));
    row->Amount(rs.Money(QStringLiteral("Net")));
    row->Amount(rs.Money(QStringLiteral("Tax")));
    row->Amount(rs.Money(QStringLiteral("Total")));
    row->Text(rs.Text(QStringLiteral("Status")));
}

} // namespace

const mdlTicketReport::Design& Design()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. In
    // totalFigures each pair sets a column beside a figure caption, both counted from 0: column 4
    // is Net and so is figure 1.
    static const mdlTicketReport::Design design{
        .formName = "frmTradeSalesRegister",
        .caption = QStringLiteral(" Sales Register"),
        .viewKey = QStringLiteral("SALES_REGISTER"),
        .title = QStringLiteral("SALES REGISTER"),
        .sub = QStringLiteral("Posted sales invoices and till sales"),
        .partyCaption = QStringLiteral("Customer:"),
        .allParties = QStringLiteral("-- All Customers --"),
        .partyType = QStringLiteral("CUSTOMER"),
        .optionCaption = QStringLiteral("Sales:"),
        .options = {QStringLiteral("-- All Sales --"), QStringLiteral("Sales Invoices"), QStringLiteral("Till Sales")},
        .figureCaptions = {QStringLiteral("Sales:"), QStringLiteral("Net:"), QStringLiteral("Tax:"),
                           QStringLiteral("Total:")},
        .listCaption = QStringLiteral("  SALES DETAIL  "),
        .csvStem = QStringLiteral("ShopSalesRegister"),
        .csvHeader = {QStringLiteral("Doc No"), QStringLiteral("Date"), QStringLiteral("Customer"),
                      QStringLiteral("Source"), QStringLiteral("Net"), QStringLiteral("Tax"), QStringLiteral("Total"),
                      QStringLiteral("Status")},
        .columns = {{QStringLiteral("Doc No"), 1700},
                    {QStringLiteral("Date"), 1100},
                    {QStringLiteral("Customer"), 3000},
                    {QStringLiteral("Source"), 900},
                    {QStringLiteral("Net"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Tax"), 1300, true, CsvKind::Number},
                    {QStringLiteral("Total"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Status"), 1200}},
        .makeRow = MakeRow,
        .windowed = Build,
        .totalColumn = 2,
        .totalFigures = {{3, 0}, {4, 1}, {5, 2}, {6, 3}},
        .helpTopic = QStringLiteral("SALES_REGISTER"),
    };
    return design;
}

} // namespace mdlTradeSalesRegister
