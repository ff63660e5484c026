/*
 * Builds the sales and purchase invoice lists from one set of functions, with what differs held in
 * a Source (tables, columns, SQL expressions) and a Texts (wording). MakeDesign joins the two into
 * a Design: DocumentQuery lists the invoices, DocumentRows totals and formats them, and
 * DocumentLines fetches the items of one invoice by its row key. Sales show their stored paid and
 * balance figures, while purchases take them from a joined table of what is owed in the period.
 * Whether a source names a discount column shapes the select, the cells, the columns and the
 * tint's position together.
 */
#include "reports/mdlDocHistoryReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "services/mdlPaymentState.h"

namespace mdlDocHistoryReport {

namespace {

using namespace mdlDocReport;

// Where one kind of document lives.
struct Source {
    // The names and expressions in this struct are put into the SQL text and not bound as values,
    // so they must stay fixed text from the source functions below and never carry user input.
    QString table;
    // Joins the line table and the owed table to the document as well, so the column needs this
    // same name in all three.
    QString key;
    QString number;
    QString party;
    // Shown in the party column when the joined party gives no name.
    QString noParty;
    QString discount; // empty: the list shows no discount
    // Becomes the Owes flag, which decides whether the balance counts as outstanding.
    QString posted;   // the condition of an invoice that owes its balance
    QString lineTable;
    // Sorts the lines of an invoice.
    QString lineKey;
    // What a document has paid and owes and its pay state, read from the table `o` of what
    // each of the period owes (joined by the document's key, bound as the query is run; null when
    // not owed) or, without one, as stored.
    mdlSupplierBillPaid::OwedTable (*owedTable)(const QDate& from, const QDate& to) = nullptr;
    // These three defaults read alias `d`, the document. An expression that reads `o` needs
    // owedTable set too, or the query names a table it never joined.
    QString paid = QStringLiteral("d.AmountPaid");
    QString balance = QStringLiteral("d.BalanceAmount");
    QString payStatus = QStringLiteral("COALESCE(d.PaymentStatus, 'UNPAID')");
};

// Filled by position, in the order of the fields. With owedTable left null, the stored paid,
// balance and pay status defaults apply and nothing is joined as `o`.
Source SalesSource()
{
    return {QStringLiteral("tbl_SalesInvoice"),
            QStringLiteral("InvoiceID"),
            QStringLiteral("InvoiceNo"),
            QStringLiteral("CustomerID"),
            QStringLiteral("(walk-in)"),
            QStringLiteral("DiscountAmount"),
            OwingSalesSql(QStringLiteral("d")),
            QStringLiteral("tbl_SalesInvoiceLine"),
            QStringLiteral("InvoiceLineID")};
}

// Example: a bill of 1,000 stored with 200 paid and 800 open, for which the table answers 300, is
// listed with 700 paid and a balance of 300. With no answer from the table it shows the stored 200
// and 800.
Source PurchaseSource()
{
    // An owed bill (one the table answers for) owes what is left once the supplier's money
    // naming no bill is set against his oldest bills; any other shows what it stores.
    const QString balance = QStringLiteral("(CASE WHEN o.Owed IS NULL THEN d.BalanceAmount ELSE o.Owed END)");
    // Derived from what is owed, so paid and balance of an owed bill add up to its total.
    const QString paid = QStringLiteral("(CASE WHEN o.Owed IS NULL THEN d.AmountPaid ELSE COALESCE(d.Total, 0) - o.Owed END)");
    // The empty sixth value is the discount, which leaves that column out of the purchase list.
    Source s{QStringLiteral("tbl_SupplierInvoice"),
            QStringLiteral("SupplierInvoiceID"),
            QStringLiteral("SupplierInvoiceNo"),
            QStringLiteral("SupplierID"),
            QStringLiteral("(unknown supplier)"),
            {},
            QStringLiteral("o.Owed IS NOT NULL"),
            QStringLiteral("tbl_SupplierInvoiceLine"),
            QStringLiteral("SupplierInvoiceLineID"),
            mdlSupplierBillPaid::OwedBillsTable,
            paid,
            balance};
    // Built from the same paid expression as the amounts, so the state shown agrees with them; the
    // stored status serves a bill the table does not answer for.
    s.payStatus = QStringLiteral("(CASE WHEN o.Owed IS NULL THEN COALESCE(d.PaymentStatus, 'UNPAID') "
                                 "ELSE %1 END)")
                      .arg(mdlPaymentState::StatusCase(paid, QStringLiteral("COALESCE(d.Total, 0)")));
    return s;
}

// Values must be bound as their placeholders appear: the owed table's, the tenant, the period,
// then the optional pay state and party.
Query DocumentQuery(const Source& s, const Filter& filter)
{
    QVariantList params;
    QString owedJoin;
    if (s.owedTable) {
        // Asked for on each run, with the period then chosen, because the design itself is built
        // once and kept.
        const mdlSupplierBillPaid::OwedTable owed = s.owedTable(filter.from, filter.to);
        owedJoin = QStringLiteral("LEFT JOIN %1 o ON o.%2 = d.%2").arg(owed.sql, s.key);
        // Placed ahead of the tenant because the join stands before the WHERE clause.
        params = owed.params;
    }
    params << gTenantID;
    QString sql = QStringLiteral("SELECT d.%1 AS DocID, d.%2 AS DocNo, d.InvoiceDate, p.PartyName AS CN, ")
                      .arg(s.key, s.number);
    // Selected under the same test that DocumentRows uses before reading Disc; the two must agree.
    if (!s.discount.isEmpty())
        sql += QStringLiteral("d.%1 AS Disc, ").arg(s.discount);
    // The left join keeps an invoice that has no party, such as a walk-in sale. COALESCE on the
    // status keeps one whose status is null, which a bare comparison with 'VOID' would drop. All
    // seven parts go in with one arg call, so a percent sign inside a part is not taken for a
    // placeholder.
    sql += QStringLiteral("d.Total AS Tot, %1 AS Pd, %2 AS Bal, %3 AS PS, d.Status AS St, "
                          "CASE WHEN %4 THEN 1 ELSE 0 END AS Owes FROM %5 d "
                          "LEFT JOIN tbl_Party p ON p.PartyID = d.%6 AND p.TenantID = d.TenantID %7 "
                          "WHERE d.TenantID = ? AND ")
               .arg(s.paid, s.balance, s.payStatus, s.posted, s.table, s.party, owedJoin)
           + PeriodSql(QStringLiteral("d.InvoiceDate"), filter.from, filter.to, &params)
           + QStringLiteral(" AND COALESCE(d.Status, '') <> 'VOID'");
    // Any other choice, such as ALL, adds no condition. The test is on the same expression as the
    // PS column, so a purchase is filtered by the state it shows and not by the stored one.
    static const QStringList kPayStates{QStringLiteral("PAID"), QStringLiteral("UNPAID"), QStringLiteral("PARTIAL")};
    if (kPayStates.contains(filter.status)) {
        sql += QStringLiteral(" AND %1 = ?").arg(s.payStatus);
        params << filter.status;
    }
    if (!filter.party.isEmpty())
        sql += QStringLiteral(" AND ") + ContainsSql(QStringLiteral("p.PartyName"), filter.party, &params);
    // Newest day first; the key settles the order of invoices on the same day.
    sql += QStringLiteral(" ORDER BY d.InvoiceDate DESC, d.%1 DESC").arg(s.key);
    return {sql, params};
}

// The tally and the row maker each read the record for themselves. What they need is captured by
// value, since both outlive this call and its source.
RowReader DocumentRows(const Source& s)
{
    // Decides where the pay status stands: after number, date, party, discount, total, paid and
    // balance it is column 7, and without the discount column 6.
    const bool discount = !s.discount.isEmpty();
    // The pay status cell's colour by pay state, one list each for every row to share.
    const int payColumn = discount ? 7 : 6;
    // Indexed by the pay state's counter, as are the report's counts; a fourth state would need
    // more room here and its own place in the summary.
    std::array<QList<Tint>, 3> tints;
    for (const QString& payStatus : {QStringLiteral("PAID"), QStringLiteral("PARTIAL"), QStringLiteral("UNPAID")}) {
        const PayState state = PayStateOf(payStatus);
        tints[state.counter] = {{payColumn, state.rgb}};
    }
    auto tally = [](const db::Recordset& rs, Report* report) {
        report->counts[PayStateOf(rs.Text(QStringLiteral("PS"))).counter] += 1;
        report->sums[0] += rs.Money(QStringLiteral("Tot"));
        report->sums[1] += rs.Money(QStringLiteral("Pd"));
        // An invoice that does not owe still adds to the total and the paid sum, but not to the
        // outstanding one. Total less received can therefore differ from outstanding.
        if (rs.Int(QStringLiteral("Owes")) == 1)
            report->sums[2] += rs.Money(QStringLiteral("Bal"));
    };
    auto make = [discount, tints, noParty = s.noParty](const db::Recordset& rs) {
        const QString payStatus = rs.Text(QStringLiteral("PS"));
        Row row;
        row.key = rs.Int(QStringLiteral("DocID"));
        // Nine is the longest row, the one with a discount; purchases fill eight.
        row.shown.reserve(9);
        // The cells follow the order of DocumentColumns, and a change in one needs the same change
        // in the other.
        row.shown << rs.Text(QStringLiteral("DocNo")) << StoredDay(rs, QStringLiteral("InvoiceDate"))
                  << rs.Text(QStringLiteral("CN"), noParty);
        if (discount)
            row.shown << rs.Money(QStringLiteral("Disc")).Format();
        row.shown << rs.Money(QStringLiteral("Tot")).Format() << rs.Money(QStringLiteral("Pd")).Format()
                  << rs.Money(QStringLiteral("Bal")).Format() << payStatus << rs.Text(QStringLiteral("St"));
        // QList shares its data on copy, so a long list of invoices does not hold a tint list of
        // its own per row.
        row.tints = tints[PayStateOf(payStatus).counter];
        return row;
    };
    return {tally, make};
}

// Gives a single text, as the design has one summary label. The counts stand in counter order:
// paid, partial, unpaid. The amounts go in together in the last call, after the numbers have taken
// the first four places.
QStringList SummaryTexts(const Report& report)
{
    return {QStringLiteral("Invoices: %1   (Paid: %2, Partial: %3, Unpaid: %4)\nTotal: %5    Received: %6    "
                           "Outstanding: %7")
                .arg(report.rows.size())
                .arg(report.counts[0])
                .arg(report.counts[1])
                .arg(report.counts[2])
                .arg(report.sums[0].Format(), report.sums[1].Format(), report.sums[2].Format())};
}

// Sets up the item list under the invoices. The query keeps its own copy of the source, because it
// is called later with the key of a listed invoice.
Lines DocumentLines(const Source& s, const QString& headerText)
{
    const QList<Column> columns{{QStringLiteral("Product"), 4000},
                                {QStringLiteral("Qty"), 1200, true, CsvKind::Number},
                                {QStringLiteral("Unit Price"), 1500, true, CsvKind::Number},
                                {QStringLiteral("Discount"), 1400, true, CsvKind::Number},
                                {QStringLiteral("Tax"), 1400, true, CsvKind::Number},
                                {QStringLiteral("Line Total"), 1600, true, CsvKind::Number}};
    // The tenant is bound before the key, as the join stands ahead of the WHERE clause. The
    // product is left joined so that a line whose product is not found is still listed, with the
    // ProductID taken from the line itself.
    auto query = [s](int key) {
        // The line's document and product are the tenant's own.
        return Query{QStringLiteral("SELECT pr.ProductCode, pr.ProductName, l.ProductID, l.Quantity, l.UnitPrice, "
                                    "l.DiscountAmount, l.TaxAmount, l.LineAmount FROM %1 l "
                                    "JOIN %2 d ON d.%3 = l.%3 AND d.TenantID = ? "
                                    "LEFT JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = d.TenantID "
                                    "WHERE l.%3 = ? ORDER BY l.%4")
                         .arg(s.lineTable, s.table, s.key, s.lineKey),
                     {gTenantID, key}};
    };
    auto make = [](const db::Recordset& rs) {
        // The cells follow the six columns above; a line has key 0 and no tints.
        return Row{{ProductText(rs, QStringLiteral("ProductCode"), QStringLiteral("ProductName"), QStringLiteral("ProductID")),
                    Quantity(rs.Money(QStringLiteral("Quantity"))), rs.Money(QStringLiteral("UnitPrice")).Format(),
                    rs.Money(QStringLiteral("DiscountAmount")).Format(), rs.Money(QStringLiteral("TaxAmount")).Format(),
                    rs.Money(QStringLiteral("LineAmount")).Format()},
                   0,
                   {}};
    };
    // The reader's tally is left empty, so item lines add nothing to the report's sums.
    return {"lvDetail",
            "lblDetailHdr",
            headerText,
            QStringLiteral("  Item-wise detail for invoice "),
            QStringLiteral("  Detail load error: "),
            columns,
            query,
            {{}, make}};
}

// The flag must be the one DocumentRows works out from the same source. Adding or moving a column
// here also shifts the pay status position and the cells there.
QList<Column> DocumentColumns(const QString& partyTitle, bool discount)
{
    QList<Column> columns{{QStringLiteral("Invoice No"), 1600},
                          {QStringLiteral("Date"), 1300},
                          {partyTitle, 3000}};
    if (discount)
        columns.append({QStringLiteral("Discount"), 1300, true, CsvKind::Number});
    columns << Column{QStringLiteral("Total"), 1500, true, CsvKind::Number}
            << Column{QStringLiteral("Paid"), 1500, true, CsvKind::Number}
            << Column{QStringLiteral("Balance"), 1500, true, CsvKind::Number}
            << Column{QStringLiteral("Pay Status"), 1300} << Column{QStringLiteral("Status"), 1300};
    return columns;
}

// Takes the CSV header from the list's own columns, so the discount appears in the file just when
// it does on screen.
QStringList Titles(const QList<Column>& columns)
{
    QStringList titles;
    for (const Column& column : columns)
        titles << column.title;
    return titles;
}

// Filled by position by the two functions at the end. The fields after the screen are all strings,
// so two of them swapped would still compile.
struct Texts {
    Screen screen;
    // Labels the filter box, while the title below heads the list's column.
    QString partyCaption;
    QString partyTitle;
    QString detailHeader;
    QString csvStem;
};

// Both screens get the same control names, so the party box is txtCustomer on the purchase screen
// too.
Design MakeDesign(const Source& s, const Texts& t)
{
    const QList<Column> columns = DocumentColumns(t.partyTitle, !s.discount.isEmpty());
    // ALL is the one choice DocumentQuery does not know as a pay state, which is how it lists
    // everything.
    const QStringList payStates{QStringLiteral("ALL"), QStringLiteral("PAID"), QStringLiteral("UNPAID"),
                                QStringLiteral("PARTIAL")};
    // Nothing is loaded on opening, unlike the aging reports; the period starts at the first of
    // the month. The query holds its own copy of the source and gets the filter on each run.
    return {.screen = t.screen,
            .fields = {{Slot::From, "dtpFrom", "lblFrom", QStringLiteral("From:"), {}, StartDay::MonthStart},
                       {Slot::To, "dtpTo", "lblTo", QStringLiteral("To:")},
                       {Slot::Status, "cboStatus", "lblStatusLbl", QStringLiteral("Status:"), payStates},
                       {Slot::Party, "txtCustomer", "lblCustLbl", t.partyCaption}},
            .runName = "cmdShow",
            .runCaption = QStringLiteral("Show (F5)"),
            .loadsOnOpen = false,
            .listName = "lvInvoices",
            .columns = columns,
            .query = [s](const Filter& filter) { return DocumentQuery(s, filter); },
            .reader = DocumentRows(s),
            .totalsFrame = "fraSummary",
            .totals = {{nullptr, {}, "lblSummary", {}}},
            .totalTexts = SummaryTexts,
            .csvStem = t.csvStem,
            .csvHeader = Titles(columns),
            .lines = DocumentLines(s, t.detailHeader)};
}

} // namespace

// Built on the first call and kept, so the reference stays valid. The tenant is read when a query
// runs, not when the design is made.
const Design& SalesHistory()
{
    static const Design design = MakeDesign(
        SalesSource(),
        {{"frmSalesHistory", QStringLiteral("SALESINVOICE_VIEW"), QStringLiteral("SALES"),
          QStringLiteral("SALES HISTORY"),
          QStringLiteral("Invoice list with paid/unpaid status, item-wise detail, and summary totals."),
          Rgb(51, 102, 0), Rgb(192, 255, 192)},
         QStringLiteral("Customer:"), QStringLiteral("Customer"),
         QStringLiteral("  Item-wise detail (click an invoice above):"), QStringLiteral("VORN_SalesHistory")});
    return design;
}

// Differs from the sales list in its source and wording alone; the owed table and the missing
// discount column both come from PurchaseSource.
const Design& PurchaseHistory()
{
    static const Design design = MakeDesign(
        PurchaseSource(),
        {{"frmPurchaseHistory", QStringLiteral("PURCHASEORDER_VIEW"), QStringLiteral("PURCHASE"),
          QStringLiteral("PURCHASE HISTORY"),
          QStringLiteral("Supplier invoice list with paid/unpaid status, item-wise detail, and summary totals."),
          Rgb(0, 51, 102), Rgb(255, 224, 192)},
         QStringLiteral("Supplier:"), QStringLiteral("Supplier"),
         QStringLiteral("  Item-wise detail (click a supplier invoice above):"),
         QStringLiteral("VORN_PurchaseHistory")});
    return design;
}

} // namespace mdlDocHistoryReport
