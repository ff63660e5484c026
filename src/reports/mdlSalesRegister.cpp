/*
 * Describes the register as data and two callbacks: Design() gives the captions, filter choices
 * and columns, Build turns a filter into SQL, and MakeRow turns a fetched record into cells. No
 * query is run here. Build goes through Invoices twice, so the listed rows and their count rest on
 * the same conditions. The aliases Build selects, the fields MakeRow reads and the columns
 * Design() lists depend on one another and have to change together.
 */
#include "reports/mdlSalesRegister.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"
#include "reports/mdlProfitReport.h"

namespace mdlSalesRegister {

namespace {

using namespace mdlTicketReport;

// Compares exactly, case included, with the option texts in Design().
bool ChoosesCancelled(const QString& status)
{
    return status == QLatin1String("REFUNDED") || status == QLatin1String("VOIDED");
}

// The chosen invoices as "FROM ... WHERE ...", its values appended to `params`.
QString Invoices(const Filter& filter, const QString& joined, QVariantList* params)
{
    *params << gTenantID;
    // Placeholders are positional: the tenant comes first, then the period's values, the status
    // and the party. `joined` stands before them all, so a placeholder in it would shift every
    // value.
    QString sql = QStringLiteral("FROM tbl_TicketInvoice i") + joined + QStringLiteral(" WHERE i.TenantID = ? AND ")
        + PeriodSql(QStringLiteral("i.DocumentDate"), filter, params);
    const bool statusChosen = filter.optionIndex > 0;
    // PAID gets this test and then its status; VOIDED gets the status alone, as the test would
    // drop its cancelled invoices. With no status chosen neither is added, so cancelled invoices
    // are listed too. A null IsCancelled counts as not cancelled.
    if (statusChosen && !ChoosesCancelled(filter.optionText))
        sql += QStringLiteral(" AND COALESCE(i.IsCancelled, 0) = 0");
    if (statusChosen) {
        sql += QStringLiteral(" AND i.Status = ?");
        *params << filter.optionText;
    }
    // Zero or less means every customer.
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND i.CustomerPartyID = ?");
        *params << filter.partyId;
    }
    return sql;
}

db::WindowedQuery Build(const Filter& filter)
{
    db::WindowedQuery query;
    // The line count is a subquery, so an invoice stays one row however many items it has, and
    // shows 0 when all are deleted.
    query.columns = QStringLiteral(
        "i.DocumentNo, i.DocumentDate, COALESCE(p.PartyName, '') AS CustomerName, "
        "(SELECT COUNT(*) FROM tbl_TicketItem t WHERE t.TenantID = i.TenantID AND t.InvoiceID = i.InvoiceID "
        "AND COALESCE(t.IsDeleted, 0) = 0) AS LineCount, i.TotalSelling, i.TotalCost, i.TotalProfit, "
        "COALESCE(i.Status, '') AS Status");
    query.from = Invoices(
        filter, QStringLiteral(" LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID"),
        &query.params);
    QVariantList sameParams;
    // The count needs no customer name, so it goes without the join. Its values equal
    // query.params, being built from the same filter, and are dropped.
    query.countFrom = Invoices(filter, {}, &sameParams);
    // InvoiceID settles the order within a date, so that windows read separately neither repeat
    // nor skip an invoice.
    query.order = QStringLiteral("i.DocumentDate DESC, i.InvoiceID DESC");
    // Every status listed counts the sales that stand, as the profit report and the books do;
    // one status chosen counts its own.
    query.totals = filter.optionIndex > 0
        ? QStringLiteral("SUM(i.TotalSelling) AS Amount1, SUM(i.TotalCost) AS Amount2, SUM(i.TotalProfit) AS Amount3")
        : QStringLiteral("SUM(CASE WHEN %1 THEN i.TotalSelling ELSE 0 END) AS Amount1, "
                         "SUM(CASE WHEN %1 THEN i.TotalCost ELSE 0 END) AS Amount2, "
                         "SUM(CASE WHEN %1 THEN i.TotalProfit ELSE 0 END) AS Amount3")
              .arg(QStringLiteral("i.Status IN ('SOLD', 'PAID') AND COALESCE(i.IsCancelled, 0) = 0"));
    return query;
}

// Cells are appended in the order of Design()'s nine columns; one moved here would show under
// another's heading.
void MakeRow(const db::Recordset& rs, Row* row)
{
    const Currency revenue = rs.Money(QStringLiteral("TotalSelling"));
    const Currency profit = rs.Money(QStringLiteral("TotalProfit"));
    row->Text(rs.Text(QStringLiteral("DocumentNo")));
    row->Text(ShownDateOrToday(rs.Date(QStringLiteral("DocumentDate"))));
    row->Text(rs.Text(QStringLiteral("CustomerName")));
    row->Count(rs.Int(QStringLiteral("LineCount")));
    row->Amount(revenue);
    row->Amount(rs.Money(QStringLiteral("TotalCost")));
    row->Amount(profit);
    row->Text(mdlProfitReport::Margin(revenue, profit));
    row->Text(rs.Text(QStringLiteral("Status")));
}

} // namespace

// Built on the first call and kept, so the reference stays valid. The all choice must stay first,
// since the SQL tests optionIndex > 0; the other option texts are bound as status values
// unchanged.
const mdlTicketReport::Design& Design()
{
    static const mdlTicketReport::Design design{
        .formName = "frmSalesRegister",
        .caption = QStringLiteral(" Ticket Sales Register"),
        .viewKey = QStringLiteral("SALES_REGISTER_VIEW"),
        .title = QStringLiteral("TICKET SALES REGISTER"),
        .sub = {},
        .partyCaption = QStringLiteral("Customer:"),
        .allParties = QStringLiteral("-- All Customers --"),
        .partyType = QStringLiteral("CUSTOMER"),
        .optionCaption = QStringLiteral("Status:"),
        .options = {QStringLiteral("-- All Status --"), QStringLiteral("DRAFT"), QStringLiteral("SOLD"),
                    QStringLiteral("PAID"), QStringLiteral("REFUNDED"), QStringLiteral("VOIDED")},
        .figureCaptions = {QStringLiteral("Invoices:"), QStringLiteral("Revenue:"), QStringLiteral("Cost:"),
                           QStringLiteral("Profit:")},
        .listCaption = QStringLiteral("  SALES DETAIL  "),
        .csvStem = QStringLiteral("SalesRegister"),
        .csvHeader = {QStringLiteral("Doc No"), QStringLiteral("Date"), QStringLiteral("Customer"),
                      QStringLiteral("Lines"), QStringLiteral("Revenue"), QStringLiteral("Cost"),
                      QStringLiteral("Profit"), QStringLiteral("Margin %"), QStringLiteral("Status")},
        .columns = {{QStringLiteral("Doc No"), 1500},
                    {QStringLiteral("Date"), 1100},
                    {QStringLiteral("Customer"), 3000},
                    {QStringLiteral("Lines"), 800, true, CsvKind::Number},
                    {QStringLiteral("Revenue"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Cost"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Profit"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Margin %"), 1100, true, CsvKind::Worded},
                    {QStringLiteral("Status"), 1100}},
        .makeRow = MakeRow,
        .windowed = Build,
        .totalColumn = 2,
        .totalFigures = {{3, 0}, {4, 1}, {5, 2}, {6, 3}},
        .helpTopic = QStringLiteral("SALES"),
    };
    return design;
}

} // namespace mdlSalesRegister
