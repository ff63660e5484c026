/*
 * Builds the two item-wise reports as Design values: a list of Source records becomes one UNION
 * ALL query, and a tally and a row maker read its result by column name. On a run the design's
 * query function passes the current filter to LineQuery, the tally adds each line to the sums, and
 * the summary function words them. Cells, column titles, CSV titles and tint positions match by
 * position alone, so a column added in one place has to be added in the others.
 */
#include "reports/mdlDocItemReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlDocItemReport {

namespace {

using namespace mdlDocReport;

constexpr quint32 kLossRed = Rgb(178, 26, 26);
constexpr quint32 kGainGreen = Rgb(51, 102, 0);

// Names the tables and columns of one kind of document, which LinePart puts into the SQL as d (the
// document) and l (its lines). The key column must have the same name in both tables, because they
// are joined on it. The members are filled by position, so a plain invoice can leave out the
// defaulted ones at the end.
struct Source {
    QString table;
    QString key;
    QString number;
    QString party;
    QString lineTable;
    QString lineKey;
    // Every kind in one query must select the same columns in the same order, since UNION ALL
    // matches them by position and takes the names from the first kind.
    QString lineColumns;
    QString dateColumn = QStringLiteral("InvoiceDate");
    QString kept = QStringLiteral("COALESCE(d.Status, '') <> 'VOID'"); // the documents that count
    QString sign = QString(); // "-" for what takes a sale back: its quantity and amounts count against it
};

// One kind of document's lines, its values appended to `params`; `kind` orders the kinds of a day.
QString LinePart(const Source& s, int kind, const Filter& filter, QVariantList* params)
{
    *params << gTenantID;
    // The question marks are bound in the order they stand in the text: tenant, the two period
    // bounds, then the product and party patterns, so a new condition must append its value at the
    // matching place. The left joins keep a line whose product or party is not found.
    QString sql = QStringLiteral("SELECT %7 AS Kind, d.%8 AS InvoiceDate, d.%1 AS DocNo, p.PartyName AS CN, "
                                 "pr.ProductCode, pr.ProductName, l.ProductID, %10l.Quantity AS Quantity, %2, d.%5 AS DocKey, "
                                 "l.%9 AS LineKey FROM %3 l JOIN %4 d ON d.%5 = l.%5 "
                                 "LEFT JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = d.TenantID "
                                 "LEFT JOIN tbl_Party p ON p.PartyID = d.%6 AND p.TenantID = d.TenantID "
                                 "WHERE d.TenantID = ? AND ")
                      .arg(s.number, s.lineColumns, s.lineTable, s.table, s.key, s.party, QString::number(kind),
                           s.dateColumn, s.lineKey, s.sign)
                  + PeriodSql(QStringLiteral("d.") + s.dateColumn, filter.from, filter.to, params)
                  + QStringLiteral(" AND ") + s.kept;
    if (!filter.product.isEmpty()) {
        // The brackets keep the OR from loosening the tenant and period conditions. Both calls
        // append the same pattern, so it makes no difference which of them is evaluated first.
        sql += QStringLiteral(" AND (") + ContainsSql(QStringLiteral("pr.ProductCode"), filter.product, params)
               + QStringLiteral(" OR ") + ContainsSql(QStringLiteral("pr.ProductName"), filter.product, params)
               + QLatin1Char(')');
    }
    // Once a party text is given, a line without a party drops out, because LIKE on a null name is
    // not true.
    if (!filter.party.isEmpty())
        sql += QStringLiteral(" AND ") + ContainsSql(QStringLiteral("p.PartyName"), filter.party, params);
    return sql;
}

// The lines of every kind of document in `sources`, newest first.
Query LineQuery(const QList<Source>& sources, const Filter& filter)
{
    // One parameter list serves all the parts, so they must be made in the order in which they are
    // joined.
    QVariantList params;
    QStringList parts;
    for (int i = 0; i < sources.size(); ++i)
        parts << LinePart(sources[i], i + 1, filter, &params);
    // Kind decides only between equal dates; within a kind the higher document key comes first,
    // and the lines of a document run in rising line key.
    return {parts.join(QStringLiteral(" UNION ALL "))
                + QStringLiteral(" ORDER BY InvoiceDate DESC, Kind, DocKey DESC, LineKey"),
            params};
}

// Date, number, party, product and quantity of a line (room made for `cells` in all).
Row LineStart(const db::Recordset& rs, const QString& noParty, const Currency& quantity, int cells)
{
    Row row;
    row.shown.reserve(cells);
    row.shown << StoredDay(rs, QStringLiteral("InvoiceDate")) << rs.Text(QStringLiteral("DocNo"))
              << rs.Text(QStringLiteral("CN"), noParty)
              << ProductText(rs, QStringLiteral("ProductCode"), QStringLiteral("ProductName"), QStringLiteral("ProductID"))
              << Quantity(quantity);
    return row;
}

// A sales line's amounts: its cost is the product's purchase price times the quantity.
struct SalesAmounts {
    Currency quantity;
    Currency cost;
    Currency total;
    Currency lineCost;
    Currency margin;
};

// Serves both the tally and the row maker, so the shown cells and the totals come from the same
// arithmetic.
SalesAmounts SalesAmountsOf(const db::Recordset& rs)
{
    SalesAmounts a;
    a.quantity = rs.Money(QStringLiteral("Quantity"));
    a.cost = rs.Money(QStringLiteral("PurchasePrice"));
    a.total = rs.Money(QStringLiteral("LineAmount"));
    // Raw counts ten-thousandths, so the product is divided by 10000 once. With a cost of 4.00 and
    // a quantity of 2 (raw 20000) the line cost is 8.00; sold for 10.00, the margin is 2.00. A
    // full refund of it has quantity -2 and total -10.00, hence cost -8.00 and margin -2.00, and
    // the two lines cancel in the sums.
    a.lineCost = a.cost.MulDiv(a.quantity.Raw(), 10000);
    a.margin = a.total - a.lineCost;
    return a;
}

// Slot 0 holds cost, 1 sales and 2 margin, the slots SalesSummary reads.
void TallySalesLine(const db::Recordset& rs, Report* report)
{
    const SalesAmounts a = SalesAmountsOf(rs);
    report->quantity += a.quantity;
    report->sums[0] += a.lineCost;
    report->sums[1] += a.total;
    report->sums[2] += a.margin;
}

Row SalesLine(const db::Recordset& rs)
{
    const SalesAmounts a = SalesAmountsOf(rs);
    Row row = LineStart(rs, QStringLiteral("(walk-in)"), a.quantity, 11);
    row.shown << a.cost.Format() << rs.Money(QStringLiteral("SalesPrice")).Format()
              << rs.Money(QStringLiteral("UnitPrice")).Format() << a.total.Format() << a.margin.Format()
              << GrossProfit(a.margin, a.total);
    // Shared by every row of a kind.
    static const QList<Tint> kGain{{9, kGainGreen}};
    // Columns count from 0, so 9 is Margin and 10 is GP %. A margin of exactly zero takes the gain
    // tint.
    static const QList<Tint> kLoss{{9, kLossRed}, {10, kLossRed}};
    row.tints = a.margin < Currency() ? kLoss : kGain;
    return row;
}

// Purchases fill slot 1 alone, the one PurchaseSummary reads; the other sums stay zero.
void TallyPurchaseLine(const db::Recordset& rs, Report* report)
{
    report->quantity += rs.Money(QStringLiteral("Quantity"));
    report->sums[1] += rs.Money(QStringLiteral("LineAmount"));
}

Row PurchaseLine(const db::Recordset& rs)
{
    Row row = LineStart(rs, QStringLiteral("(unknown)"), rs.Money(QStringLiteral("Quantity")), 9);
    row.shown << rs.Money(QStringLiteral("UnitPrice")).Format() << rs.Money(QStringLiteral("DiscountAmount")).Format()
              << rs.Money(QStringLiteral("TaxAmount")).Format() << rs.Money(QStringLiteral("LineAmount")).Format();
    return row;
}

QString LinesAndQuantity(const Report& report)
{
    return QStringLiteral("Lines: %1   Qty: %2").arg(report.rows.size()).arg(Quantity(report.quantity));
}

QStringList SalesSummary(const Report& report)
{
    return {LinesAndQuantity(report)
            + QStringLiteral("\nTotal Cost: %1    Total Sales: %2    Total Margin: %3    Overall GP%: %4%")
                  .arg(report.sums[0].Format(), report.sums[1].Format(), report.sums[2].Format(),
                       GrossProfit(report.sums[2], report.sums[1]))};
}

QStringList PurchaseSummary(const Report& report)
{
    return {LinesAndQuantity(report) + QStringLiteral("    Total Purchases: ") + report.sums[1].Format()};
}

// The titles stand in the order in which LineStart fills the first five cells.
QList<Column> LeadColumns(const QString& partyTitle)
{
    return {{QStringLiteral("Date"), 1100},
            {QStringLiteral("Invoice"), 1300},
            {partyTitle, 2200},
            {QStringLiteral("Product"), 2800},
            {QStringLiteral("Qty"), 900, true, CsvKind::Number}};
}

Column Amount(const QString& title, int twips)
{
    return {title, twips, true, CsvKind::Number};
}

// What the two item reports differ in.
struct Texts {
    Screen screen;
    QString partyCaption;
    const char* partyLabel;
    QString partyTitle;
    QList<Column> amounts; // after Qty
    QString csvStem;
    // ItemDesign splits this at the commas, so no title may contain one.
    QString csvHeader;
};

// The query function keeps its own copy of the sources, since the Design outlives the list passed
// in.
Design ItemDesign(const QList<Source>& sources, const Texts& t, RowReader reader,
                  std::function<QStringList(const Report&)> totalTexts)
{
    return {.screen = t.screen,
            .fields = {{Slot::From, "dtpFrom", "lblFrom", QStringLiteral("From:"), {}, StartDay::MonthStart},
                       {Slot::To, "dtpTo", "lblTo", QStringLiteral("To:")},
                       {Slot::Product, "txtProduct", "lblProdLbl", QStringLiteral("Product:")},
                       {Slot::Party, "txtCustomer", t.partyLabel, t.partyCaption}},
            .runName = "cmdShow",
            .runCaption = QStringLiteral("Show (F5)"),
            .loadsOnOpen = false,
            .listName = "lvItems",
            .columns = LeadColumns(t.partyTitle) + t.amounts,
            .query = [sources](const Filter& filter) { return LineQuery(sources, filter); },
            .reader = std::move(reader),
            .totalsFrame = "fraSummary",
            .totals = {{nullptr, {}, "lblSummary", {}}},
            .totalTexts = std::move(totalTexts),
            .csvStem = t.csvStem,
            .csvHeader = t.csvHeader.split(QLatin1Char(',')),
            .closeCaption = QStringLiteral("Close")};
}

} // namespace

// The guard avoids a division by zero and also gives 0.0 for a refund line with a negative total.
// A margin of 2.50 on 10.00 gives 25.0, and -2.00 on 8.00 gives -25.0.
QString GrossProfit(const Currency& margin, const Currency& total)
{
    if (total <= Currency())
        return QStringLiteral("0.0");
    return QString::number(double(margin.Raw()) / double(total.Raw()) * 100.0, 'f', 1);
}

// The design is built on the first call and then kept, so callers may hold on to the reference. A
// source's place in the list becomes its Kind: invoices 1, till sales 2, till refunds 3, credit
// notes 4.
const Design& SalesItems()
{
    // A shop sells on invoices and at the till: both kinds of line, as the sales register reads them, less
    // what the till refunded and credit notes took back, each on its own day.
    const QString amounts = QStringLiteral("pr.PurchasePrice, pr.SalesPrice, l.UnitPrice, l.LineAmount");
    // Only the line amount is negated here; the quantity gets its minus from the source's sign,
    // and the unit prices stay as stored.
    const QString takenBack = QStringLiteral("pr.PurchasePrice, pr.SalesPrice, l.UnitPrice, -l.LineAmount AS LineAmount");
    // A till document with no IsRefund value counts as a sale. The flag splits the completed
    // documents between the two till sources, so none is listed twice.
    const QString till = QStringLiteral("d.Status = 'COMPLETED' AND COALESCE(d.IsRefund, 0) = %1");
    static const Design design = ItemDesign(
        {{QStringLiteral("tbl_SalesInvoice"), QStringLiteral("InvoiceID"), QStringLiteral("InvoiceNo"),
          QStringLiteral("CustomerID"), QStringLiteral("tbl_SalesInvoiceLine"), QStringLiteral("InvoiceLineID"), amounts},
         {QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"), QStringLiteral("TransactionNo"),
          QStringLiteral("CustomerID"), QStringLiteral("tbl_POSTransactionLine"), QStringLiteral("TransactionLineID"),
          amounts, QStringLiteral("TransactionDate"), till.arg(0)},
         {QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"), QStringLiteral("TransactionNo"),
          QStringLiteral("CustomerID"), QStringLiteral("tbl_POSTransactionLine"), QStringLiteral("TransactionLineID"),
          takenBack, QStringLiteral("TransactionDate"), till.arg(1), QStringLiteral("-")},
         {QStringLiteral("tbl_CreditNote"), QStringLiteral("CreditNoteID"), QStringLiteral("CreditNoteNo"),
          QStringLiteral("CustomerID"), QStringLiteral("tbl_CreditNoteLine"), QStringLiteral("CreditNoteLineID"),
          takenBack, QStringLiteral("CreditDate"), QStringLiteral("UPPER(COALESCE(d.Status, '')) NOT IN ('VOID', 'CANCELLED')"), QStringLiteral("-")}},
        {{"frmSalesItemReport", QStringLiteral("SALESINVOICE_VIEW"), QStringLiteral("SALES"),
          QStringLiteral("SALES DETAILS (ITEM-WISE)"),
          QStringLiteral("Item-wise sales: cost, selling, sold price, qty, margin and GP% per product line."),
          Rgb(51, 102, 0), Rgb(192, 255, 192)},
         QStringLiteral("Customer:"), "lblCustLbl", QStringLiteral("Customer"),
         {Amount(QStringLiteral("Cost"), 1100), Amount(QStringLiteral("Sell Price"), 1100),
          Amount(QStringLiteral("Sold Price"), 1100), Amount(QStringLiteral("Line Total"), 1300),
          Amount(QStringLiteral("Margin"), 1200), Amount(QStringLiteral("GP %"), 900)},
         QStringLiteral("VORN_SalesItems"),
         QStringLiteral("Date,Invoice,Customer,Product,Qty,Cost,SellPrice,SoldPrice,LineTotal,Margin,GP%")},
        {TallySalesLine, SalesLine}, SalesSummary);
    return design;
}

// The one source keeps every default: dated by InvoiceDate, VOID left out, no sign turned. With a
// single part the query has no UNION ALL.
const Design& PurchaseItems()
{
    static const Design design = ItemDesign(
        {{QStringLiteral("tbl_SupplierInvoice"), QStringLiteral("SupplierInvoiceID"), QStringLiteral("SupplierInvoiceNo"),
          QStringLiteral("SupplierID"), QStringLiteral("tbl_SupplierInvoiceLine"), QStringLiteral("SupplierInvoiceLineID"),
          QStringLiteral("l.UnitPrice, l.DiscountAmount, l.TaxAmount, l.LineAmount")}},
        {{"frmPurchaseItemReport", QStringLiteral("PURCHASEORDER_VIEW"), QStringLiteral("PURCHASE"),
          QStringLiteral("PURCHASE DETAILS (ITEM-WISE)"),
          QStringLiteral("Item-wise purchases: supplier, product, qty, unit price and line total per product line."),
          Rgb(0, 51, 102), Rgb(255, 224, 192)},
         QStringLiteral("Supplier:"), "lblSuppLbl", QStringLiteral("Supplier"),
         {Amount(QStringLiteral("Unit Price"), 1100), Amount(QStringLiteral("Discount"), 1100),
          Amount(QStringLiteral("Tax"), 1100), Amount(QStringLiteral("Line Total"), 1300)},
         QStringLiteral("VORN_PurchaseItems"),
         QStringLiteral("Date,SuppInvoice,Supplier,Product,Qty,UnitPrice,Discount,Tax,LineTotal")},
        {TallyPurchaseLine, PurchaseLine}, PurchaseSummary);
    return design;
}

} // namespace mdlDocItemReport
