/*
 * Runs the sales, purchase, aging and register reports against documents written straight into the
 * database, and compares the shown rows, totals and tints cell by cell. A report is a design that
 * Run turns into rows under a Filter, and the design's totalTexts then sums those rows up. The
 * cases centre on what counts as owed, where a period or an age bucket ends, and what another
 * tenant's data must not touch. Several figures are also held against a second reader of the same
 * data: top selling, the bill lookup for payments, and the party aging.
 */
#include "DocReportFixture.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocHistoryReport.h"
#include "reports/mdlDocItemReport.h"
#include "reports/mdlTopSelling.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlPurchaseRegisterReport.h"
#include <QFile>
#include <QMap>
#include <QSet>

using namespace mdlDocReport;

namespace {

// June's sales: paid, partly paid, draft, quotation (walk-in) and void documents, one on
// each edge of the period, one just after it and one of another tenant.
class SalesDocsTest : public DocReportTest {
protected:
    // The base fixture has to be set up first, since it provides the tenant that the parties,
    // products and invoices belong to. Tests rely on the exact amounts below, so a change here
    // moves the totals of several of them.
    void SetUp() override
    {
        DocReportTest::SetUp();
        alpha = AddParty(QStringLiteral("Alpha Traders"));
        // A name that starts with an equals sign and holds quotes puts CSV escaping and literal
        // name filtering to work.
        formula = AddParty(QStringLiteral("=Sum \"Co\""));
        cost10 = Product(QStringLiteral("P1"), QStringLiteral("Widget"), Money("10"), "15");
        // The null cost is not the same as a cost of zero in the table, but the item report has to
        // price it as 0.00.
        noCost = Product(QStringLiteral("P2"), QStringLiteral("Gadget"), QVariant());
        // Dated at the first second of June, so a period that left out its start would lose it.
        paid = Sale({.number = "SI-1", .at = "2024-06-01 00:00:00", .party = alpha, .total = "100", .paid = "100",
                     .payStatus = "PAID", .discount = "5"});
        SaleLine(paid, {cost10, "2", "12", "24"});
        // No product has the ID 99999; reports must still list the line, under a name made from
        // the number.
        SaleLine(paid, {99999, "1", "76", "76", "1.5", "2"});
        const int partial = Sale({.number = "SI-2", .at = "2024-06-15", .party = formula, .total = "1234567.5",
                                  .paid = "500", .payStatus = "PARTIAL"});
        SaleLine(partial, {cost10, "1", "0", "0"});
        // The pay state is left null here, which the reports have to read as UNPAID.
        Sale({.number = "SI-3", .at = "2024-06-20", .party = alpha, .status = "DRAFT", .total = "30", .payStatus = {}});
        const int voided = Sale({.number = "SI-4", .at = "2024-06-21", .party = alpha, .status = "VOID", .total = "7"});
        SaleLine(voided, {cost10, "1", "7", "7"});
        // Dated at the last second of June: a To date compared as midnight at the start of the
        // 30th would drop it.
        const int quote = Sale({.number = "SI-5", .at = "2024-06-30 23:59:59", .type = "QUOTATION",
                                .status = "APPROVED", .total = "40"});
        SaleLine(quote, {noCost, "1.5", "26.6667", "40"});
        Sale({.number = "SI-6", .at = "2024-07-01 00:00:00", .party = alpha, .total = "9"});
        // An invoice inside the period but under another tenant, with a customer whose name also
        // starts with Alpha, so neither the dates nor a name filter would keep it out.
        const int other = AddTenant("OTHER");
        Sale({.number = "SI-X", .at = "2024-06-10", .party = AddParty(QStringLiteral("Alpha Elsewhere"), other),
              .total = "11", .tenantId = other});
    }

    int alpha = 0;
    int formula = 0;
    int cost10 = 0;
    int noCost = 0;
    int paid = 0;
};

} // namespace

TEST_F(SalesDocsTest, HistoryListsTheLiveDocumentsAndOwesOnlyWhatPostedInvoicesOwe)
{
    // Newest first, with the void SI-4, the July SI-6 and the other tenant's SI-X left out.
    const Report report = Run(mdlDocHistoryReport::SalesHistory(), Period("2024-06-01", "2024-06-30"));
    EXPECT_EQ(Shown(report),
              (QList<QStringList>{
                  {"SI-5", "2024-06-30", "(walk-in)", "0.00", "40.00", "0.00", "40.00", "UNPAID", "APPROVED"},
                  {"SI-3", "2024-06-20", "Alpha Traders", "0.00", "30.00", "0.00", "30.00", "UNPAID", "DRAFT"},
                  {"SI-2", "2024-06-15", "=Sum \"Co\"", "0.00", "1,234,567.50", "500.00", "1,234,067.50", "PARTIAL",
                   "POSTED"},
                  {"SI-1", "2024-06-01", "Alpha Traders", "5.00", "100.00", "100.00", "0.00", "PAID", "POSTED"}}));
    // Total and received add up the four rows, but outstanding takes SI-2 alone: 1,234,567.50 -
    // 500.00 = 1,234,067.50. The quotation's 40.00 and the draft's 30.00 show a balance in their
    // rows and count as unpaid, yet nobody owes them.
    EXPECT_EQ(mdlDocHistoryReport::SalesHistory().totalTexts(report),
              QStringList{"Invoices: 4   (Paid: 1, Partial: 1, Unpaid: 2)\n"
                          "Total: 1,234,737.50    Received: 600.00    Outstanding: 1,234,067.50"});
    // Each pay state has a colour of its own.
    EXPECT_EQ(report.rows.at(0).tints.at(0).column, 7);
    QSet<quint32> colours;
    // Rows 0, 2 and 3 are unpaid, partial and paid. Row 1 is left out because it is unpaid like
    // row 0 and would repeat its colour.
    for (int r : {0, 2, 3})
        colours.insert(report.rows.at(r).tints.at(0).rgb);
    EXPECT_EQ(colours.size(), 3);
}

// Guards the independence of a report from the order of reading and from later runs: rows are read
// from last to first, then again after another period has been run with the same design.
TEST_F(SalesDocsTest, RowsReadInAnyOrderAndOutliveTheNextRun)
{
    const Report june = Run(mdlDocHistoryReport::SalesHistory(), Period("2024-06-01", "2024-06-30"));
    const QList<QStringList> inOrder = Shown(june);
    ASSERT_EQ(inOrder.size(), 4);
    for (int i = 3; i >= 0; --i)
        EXPECT_EQ(june.rows.at(i).shown, inOrder.at(i)) << i;
    // The key of a row is the document's ID, which is what RunLines needs to fetch its lines.
    EXPECT_EQ(june.rows.last().key, paid);

    const Report july = Run(mdlDocHistoryReport::SalesHistory(), Period("2024-07-01", "2024-07-31"));
    EXPECT_EQ(Column(july, 0), QStringList{"SI-6"});
    EXPECT_EQ(Shown(june), inOrder) << "each report reads its own run's result";
}

TEST_F(SalesDocsTest, HistoryFiltersByPayStateAndCustomer)
{
    const struct {
        const char* status;
        const char* party;
        QStringList numbers;
    } cases[] = {
        {"PAID", "", {"SI-1"}},
        {"UNPAID", "", {"SI-5", "SI-3"}}, // a missing pay state is unpaid
        {"PARTIAL", "", {"SI-2"}},
        {"ALL", "alpha", {"SI-3", "SI-1"}}, // walk-in and other tenants' customers drop out
        {"ALL", "%", {}}, // as typed, not a pattern
        {"ALL", "\"Co", {"SI-2"}},
    };
    // Starts from a fresh filter for each case, so a party or status of one case cannot narrow the
    // next. The lower-case alpha must find Alpha Traders, so case does not matter in a name.
    for (const auto& c : cases) {
        Filter filter = Period("2024-06-01", "2024-06-30");
        filter.status = QString::fromLatin1(c.status);
        filter.party = QString::fromLatin1(c.party);
        EXPECT_EQ(Column(Run(mdlDocHistoryReport::SalesHistory(), filter), 0), c.numbers) << c.status << c.party;
    }
}

TEST_F(SalesDocsTest, HistoryShowsADocumentsLinesAndNoOtherTenants)
{
    const Lines& lines = *mdlDocHistoryReport::SalesHistory().lines;
    Report report;
    QString error;
    // The known product shows as code and name, the unknown one by its number, and both lines come
    // in the order they were added.
    ASSERT_TRUE(RunLines(lines, paid, &report, &error)) << error.toStdString();
    EXPECT_EQ(Shown(report), (QList<QStringList>{{"P1 - Widget", "2", "12.00", "0.00", "0.00", "24.00"},
                                                 {"Product #99999", "1", "76.00", "1.50", "2.00", "76.00"}}));

    const int foreign = ExecScalar("SELECT InvoiceID FROM tbl_SalesInvoice WHERE InvoiceNo = 'SI-X'").toInt();
    // The foreign invoice gets a line of its own first. Without it the empty result would prove
    // nothing, as there would be no line to hide.
    SaleLine(foreign, {cost10, "1", "11", "11"});
    ASSERT_TRUE(RunLines(lines, foreign, &report, &error));
    EXPECT_TRUE(report.rows.isEmpty());
}

// Margin is the line amount less quantity times the product's cost. For SI-1's widget that is 24 -
// 2 x 10 = 4.00, and 4 / 24 gives 16.7%. A line sold for 0.00 has no amount to divide by and shows
// 0.0%, and a product without a cost earns its full amount.
TEST_F(SalesDocsTest, ItemReportPricesEveryLineAtTheProductsCost)
{
    const Report report = Run(mdlDocItemReport::SalesItems(), Period("2024-06-01", "2024-06-30"));
    EXPECT_EQ(Shown(report),
              (QList<QStringList>{
                  {"2024-06-30", "SI-5", "(walk-in)", "P2 - Gadget", "1.5", "0.00", "0.00", "26.67", "40.00", "40.00",
                   "100.0"},
                  {"2024-06-15", "SI-2", "=Sum \"Co\"", "P1 - Widget", "1", "10.00", "15.00", "0.00", "0.00", "-10.00",
                   "0.0"},
                  {"2024-06-01", "SI-1", "Alpha Traders", "P1 - Widget", "2", "10.00", "15.00", "12.00", "24.00", "4.00",
                   "16.7"},
                  {"2024-06-01", "SI-1", "Alpha Traders", "Product #99999", "1", "0.00", "0.00", "76.00", "76.00",
                   "76.00", "100.0"}}));
    // The overall percentage comes from the sums, not from averaging the rows: cost 10 + 20 = 30,
    // sales 40 + 24 + 76 = 140, margin 110, and 110 / 140 = 78.6%.
    EXPECT_EQ(mdlDocItemReport::SalesItems().totalTexts(report),
              QStringList{"Lines: 4   Qty: 5.5\nTotal Cost: 30.00    Total Sales: 140.00    Total Margin: 110.00    "
                          "Overall GP%: 78.6%"});
    // A loss is red in both margin cells, a gain green in the margin alone.
    EXPECT_EQ(report.rows.at(1).tints.size(), 2);
    EXPECT_EQ(report.rows.at(2).tints.size(), 1);

    Filter filter = Period("2024-06-01", "2024-06-30");
    // The product filter finds part of a name in any case, and below it finds a code. The line of
    // the unknown product has neither, so it drops out under both.
    filter.product = QStringLiteral("gadg");
    EXPECT_EQ(Column(Run(mdlDocItemReport::SalesItems(), filter), 1), QStringList{"SI-5"});
    filter.product = QStringLiteral("P1");
    EXPECT_EQ(Column(Run(mdlDocItemReport::SalesItems(), filter), 1), (QStringList{"SI-2", "SI-1"}));
}

// A shop sells at its till too: a completed till sale counts beside the invoices, a voided sale
// does not, and what a refund or a credit note took back comes off on its own day.
TEST_F(SalesDocsTest, TheItemReportAndTopSellingReadTheTillBesideTheInvoicesLessWhatWasTakenBack)
{
    // Three till sales of 3 x 15 = 45 on one day: a plain one, a refund and a voided one. The
    // refund is stored with positive figures and is told apart by its flag, so the report has to
    // turn the sign.
    for (const auto& [number, status, refund] :
         {std::tuple{"POS-1", "COMPLETED", 0}, std::tuple{"POS-2", "COMPLETED", 1}, std::tuple{"POS-3", "VOIDED", 0}}) {
        const int sale = Insert("INSERT INTO tbl_POSTransaction (TenantID, TransactionNo, TransactionDate, Status, "
                                "TotalAmount, IsRefund) VALUES (?, ?, '2024-06-20 12:30:00', ?, 45, ?)",
                                {tenant, QString::fromLatin1(number), QString::fromLatin1(status), refund},
                                "TransactionID");
        Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
             "VALUES (?, 1, ?, 3, 15, 45)",
             {sale, cost10});
    }
    // Both notes credit one widget at 12 against SI-1; the void one must leave no trace. They are
    // dated the 20th, while the invoice is of the 1st.
    for (const auto& [number, status] : {std::pair{"CN-1", "ISSUED"}, std::pair{"CN-2", "VOID"}}) {
        const int note = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerID, InvoiceID, CreditDate, "
                                "Status, Total) VALUES (?, ?, ?, ?, '2024-06-20 15:00:00', ?, 12)",
                                {tenant, QString::fromLatin1(number), alpha, paid, QString::fromLatin1(status)},
                                "CreditNoteID");
        Exec("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
             "VALUES (?, 1, ?, 1, 12, 12)",
             {note, cost10});
    }
    // One single day is run, so SI-1 itself is absent and its credit note still appears. The draft
    // SI-3 falls on this day too, but has no lines and so gives no row.
    const Report report = Run(mdlDocItemReport::SalesItems(), Period("2024-06-20", "2024-06-20"));
    // Returned quantities are negative, and the cost comes back with them: -12 + 10 = -2.00 for
    // the note, -45 + 30 = -15.00 for the refund. Where the amount is negative the percentage is
    // shown as 0.0.
    EXPECT_EQ(Shown(report),
              (QList<QStringList>{
                  {"2024-06-20", "CN-1", "Alpha Traders", "P1 - Widget", "-1", "10.00", "15.00", "12.00", "-12.00", "-2.00",
                   "0.0"},
                  {"2024-06-20", "POS-1", "(walk-in)", "P1 - Widget", "3", "10.00", "15.00", "15.00", "45.00", "15.00",
                   "33.3"},
                  {"2024-06-20", "POS-2", "(walk-in)", "P1 - Widget", "-3", "10.00", "15.00", "15.00", "-45.00", "-15.00",
                   "0.0"}}));
    QList<mdlTopSelling::Row> rows;
    QString error;
    ASSERT_TRUE(mdlTopSelling::Load({QDate(2024, 6, 1), QDate(2024, 6, 30), mdlTopSelling::SortBy::Revenue, 0}, &rows,
                                    &error))
        << error.toStdString();
    // The widget is the single row: the gadget was sold on a quotation alone, which is no sale
    // here, and 99999 is not a known product.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].code, QStringLiteral("P1"));
    EXPECT_EQ(rows[0].quantity, Currency::FromUnits(2)) << "2 and 1 invoiced, 3 at the till, 3 refunded, 1 credited";
    // By the same documents as the quantity: 24 + 0 invoiced, + 45 at the till, - 45 refunded, -
    // 12 credited = 12.
    EXPECT_EQ(rows[0].revenue, Currency::FromUnits(12));
}

// Holds the exported bytes as a whole, line ends included. Text is quoted with inner quotes
// doubled, and a leading equals sign gets an apostrophe before it so that a spreadsheet does not
// run it as a formula. Amounts lose the thousands commas they have on screen, so they still read
// as numbers.
TEST_F(SalesDocsTest, CsvIsUtf8WithAMarkQuotedTextAndBareAmounts)
{
    const Report report = Run(mdlDocHistoryReport::SalesHistory(), Period("2024-06-15", "2024-06-15"));
    QString error;
    const QString path = ExportCsv(mdlDocHistoryReport::SalesHistory(), report, &error);
    // An empty path is how ExportCsv reports failure, with the reason in error.
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "Invoice No,Date,Customer,Discount,Total,Paid,Balance,Pay Status,Status\r\n"
                                         "\"SI-2\",\"2024-06-15\",\"'=Sum \"\"Co\"\"\",0.00,1234567.50,500.00,"
                                         "1234067.50,\"PARTIAL\",\"POSTED\"\r\n"));
}

// Buckets 0 to 4 are current, 1-30, 31-60, 61-90 and 90+ days past due. The dates sit on both
// sides of each border: 2 November is 90 days before 31 January and still 61-90, 1 November is 91
// days and goes to 90+. The time of day must not matter, and an invoice without a due date is
// current, however old it is.
TEST_F(DocReportTest, CustomerAgingBucketsByWholeDaysPastDue)
{
    // As of 31 January: a row per customer, each owing 10 on one invoice due on that day.
    const struct {
        const char* due;
        int bucket;
    } cases[] = {
        {"2024-02-05", 0}, {"2024-01-31 23:59:59", 0}, {nullptr, 0},         {"2024-01-30 23:00:00", 1},
        {"2024-01-01", 1}, {"2023-12-31", 2},          {"2023-12-02", 2},    {"2023-12-01", 3},
        {"2023-11-02", 3}, {"2023-11-01 08:00:00", 4}, {"2020-01-01", 4},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The number is padded to two digits because rows come sorted by name: C10 would otherwise
        // come before C2, and row i would no longer belong to case i.
        const int party = AddParty(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')));
        Sale({.number = "SI", .at = "2023-01-01", .party = party, .total = "10",
              .due = cases[i].due ? QVariant(QString::fromLatin1(cases[i].due)) : QVariant()});
    }
    Filter filter;
    filter.asOf = Day("2024-01-31");
    const Report report = Run(mdlDocAgingReport::CustomerAging(), filter);
    ASSERT_EQ(report.rows.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QStringList expected(5, QStringLiteral("0.00"));
        expected[cases[i].bucket] = QStringLiteral("10.00");
        // The five bucket columns start at index 2; one of them holds the 10.00 and the others
        // must be zero.
        EXPECT_EQ(report.rows.at(i).shown.mid(2, 5), expected) << (cases[i].due ? cases[i].due : "no due date");
    }
    EXPECT_EQ(mdlDocAgingReport::CustomerAging().totalTexts(report),
              (QStringList{"Current: 30.00", "1-30: 20.00", "31-60: 20.00", "61-90: 20.00", "90+: 20.00",
                           "TOTAL OUTSTANDING: 110.00"}));
    EXPECT_TRUE(report.rows.at(0).tints.isEmpty());
    // Row 9 is the customer at 91 days, whose tint is on the name's column; row 0, not yet due,
    // has none.
    EXPECT_EQ(report.rows.at(9).tints.at(0).column, 0);
}

// One customer collects nearly each kind of document that might be mistaken for a debt, in amounts
// of 1000 that would stand out at once. What remains is 100 - 40 from A, 5 from B and 1 from C:
// 66.00.
TEST_F(DocReportTest, CustomerAgingCountsOnlyWhatPostedInvoicesStillOwe)
{
    const int owes = AddParty(QStringLiteral("Owes"));
    const int none = AddParty(QStringLiteral("Settled"));
    Sale({.number = "A", .at = "2024-01-10", .party = owes, .total = "100", .paid = "40", .payStatus = "PARTIAL"});
    Sale({.number = "B", .at = "2024-01-10", .party = owes, .type = {}, .total = "5"}); // no type is a tax invoice
    Sale({.number = "C", .at = "2024-01-10", .party = owes, .type = "PROFORMA", .total = "1"});
    for (const char* kind : {"QUOTATION", "SALES_ORDER"})
        Sale({.number = "Q", .at = "2024-01-10", .party = owes, .type = kind, .status = "APPROVED", .total = "1000"});
    for (const char* status : {"DRAFT", "VOID"})
        Sale({.number = "D", .at = "2024-01-10", .party = owes, .status = status, .total = "1000"});
    Sale({.number = "E", .at = "2024-02-01", .party = owes, .total = "1000"}); // after the as-of day
    Sale({.number = "F", .at = "2024-01-10", .party = owes, .total = "1000", .paid = "1000", .payStatus = "PAID"});
    // Paid 15 on 10 twice over: an overpayment must neither show as a negative row nor lower what
    // others owe.
    Sale({.number = "G", .at = "2024-01-10", .party = none, .total = "10", .paid = "15", .payStatus = "PAID"});
    Sale({.number = "H", .at = "2024-01-10", .party = none, .total = "10", .paid = "15"}); // overpaid
    Sale({.number = "I", .at = "2024-01-10", .total = "1000"}); // walk-in
    const int other = AddTenant("OTHER");
    // Carries the party ID of the customer above, so the tenant of the invoice is the one thing
    // that can keep it out.
    Sale({.number = "J", .at = "2024-01-10", .party = owes, .total = "1000", .tenantId = other});

    Filter filter;
    filter.asOf = Day("2024-01-31");
    const Report report = Run(mdlDocAgingReport::CustomerAging(), filter);
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(report.rows.at(0).shown.first(), "Owes");
    EXPECT_EQ(report.rows.at(0).shown.last(), "66.00");

    // Asking for the settled customer by ID gives an empty report, not a row of zeros.
    filter.partyId = none;
    EXPECT_TRUE(Run(mdlDocAgingReport::CustomerAging(), filter).rows.isEmpty());
}

TEST_F(DocReportTest, PurchaseHistoryAndItemsReadSupplierInvoices)
{
    const int supplier = AddParty(QStringLiteral("Bolt & Co"));
    const int product = Product(QStringLiteral("B1"), QStringLiteral("Bolt"), Money("1"));
    // Three documents decide the totals: a posted bill, a plain draft without a supplier, and a
    // draft made by a goods receipt. PI-3 lies one day after the period.
    const int posted = SupplierDoc({.number = "PI-1", .at = "2024-03-05", .party = supplier, .total = "250",
                                    .paid = "100", .payStatus = "PARTIAL"});
    SupplierLine(posted, {product, "100", "2.5", "250", "0", "0"});
    const int draft = SupplierDoc({.number = "PI-2", .at = "2024-03-31 23:59:59", .status = "DRAFT", .total = "80",
                                   .payStatus = {}});
    SupplierLine(draft, {product, "10", "8", "80", "1", "2"});
    SupplierDoc({.number = "PI-3", .at = "2024-04-01", .party = supplier, .total = "5"});
    // The draft bill a posted goods receipt made is owed, as the receipt credited the supplier with it.
    const int received = SupplierDoc({.number = "SI-GRN-1", .at = "2024-03-20", .party = supplier,
                                      .status = "DRAFT", .total = "40", .payStatus = "UNPAID"});
    const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, SupplierID, Status) "
                           "VALUES (?, ?, 'GRN-1', ?, 'POSTED')",
                           {tenant, branch, supplier}, "GRNID");
    // The link to a posted receipt is what makes this draft a debt; its status remains DRAFT in
    // the list.
    Exec("UPDATE tbl_SupplierInvoice SET GRNID = ? WHERE SupplierInvoiceID = ?", {grn, received});

    const Report history = Run(mdlDocHistoryReport::PurchaseHistory(), Period("2024-03-01", "2024-03-31"));
    EXPECT_EQ(Shown(history),
              (QList<QStringList>{
                  {"PI-2", "2024-03-31", "(unknown supplier)", "80.00", "0.00", "80.00", "UNPAID", "DRAFT"},
                  {"SI-GRN-1", "2024-03-20", "Bolt & Co", "40.00", "0.00", "40.00", "UNPAID", "DRAFT"},
                  {"PI-1", "2024-03-05", "Bolt & Co", "250.00", "100.00", "150.00", "PARTIAL", "POSTED"}}));
    // Outstanding is 150 for PI-1 and 40 for SI-GRN-1, together 190. The 80 of the plain draft
    // PI-2 is in the total but is not owed.
    EXPECT_EQ(mdlDocHistoryReport::PurchaseHistory().totalTexts(history),
              QStringList{"Invoices: 3   (Paid: 0, Partial: 1, Unpaid: 2)\n"
                          "Total: 370.00    Received: 100.00    Outstanding: 190.00"});

    // The receipt's bill has no lines and therefore no row here, which is why 330.00 is 40 less
    // than the history's total.
    const Report items = Run(mdlDocItemReport::PurchaseItems(), Period("2024-03-01", "2024-03-31"));
    EXPECT_EQ(Shown(items), (QList<QStringList>{
                                {"2024-03-31", "PI-2", "(unknown)", "B1 - Bolt", "10", "8.00", "1.00", "2.00", "80.00"},
                                {"2024-03-05", "PI-1", "Bolt & Co", "B1 - Bolt", "100", "2.50", "0.00", "0.00", "250.00"}}));
    EXPECT_EQ(mdlDocItemReport::PurchaseItems().totalTexts(items),
              QStringList{"Lines: 2   Qty: 110    Total Purchases: 330.00"});
}

// The supplier has 120 + 30 + 10 = 160 on account. PI-OLD takes 100 of it, and the remaining 60
// goes to PI-MID, whose paid amount rises from 35 to 95. Nothing is left for PI-NEW, and the other
// supplier's older bill takes no part.
TEST_F(DocReportTest, MoneyNamingNoBillComesOffTheSuppliersOldestBillsFirst)
{
    const int supplier = AddParty(QStringLiteral("Lamp House"));
    const int other = AddParty(QStringLiteral("Fan House"));
    SupplierDoc({.number = "PI-OLD", .at = "2024-03-02", .party = supplier, .total = "100", .payStatus = "UNPAID"});
    SupplierDoc({.number = "PI-MID", .at = "2024-03-09", .party = supplier, .total = "235", .paid = "35",
                 .payStatus = "PARTIAL"});
    SupplierDoc({.number = "PI-NEW", .at = "2024-03-20", .party = supplier, .total = "50", .payStatus = "UNPAID"});
    SupplierDoc({.number = "PI-OTHER", .at = "2024-03-01", .party = other, .total = "70", .payStatus = "UNPAID"});
    // On account: 120 paid naming no bill, 30 of a payment of 50 that named a bill for 20,
    // and a posted return naming no bill; a cancelled payment and a draft return count for nothing.
    const auto pay = [&](const char* amount, bool cancelled) {
        // Gives back the new payment's ID, which the payment of 50 needs to be tied to a bill.
        return Insert("INSERT INTO tbl_Payment (TenantID, BranchID, PartyID, ReferenceType, TotalAmount, IsCancelled) "
                      "VALUES (?, ?, ?, 'SUPPLIER_BILL', ?, ?)",
                      {tenant, branch, supplier, Money(amount), cancelled ? 1 : 0}, "PaymentID");
    };
    pay("120", false);
    pay("999", true);
    const int named = pay("50", false);
    // Names PI-MID for 20 of the 50. That part is no longer on account, and it adds nothing to the
    // bill's stored paid amount of 35.
    Exec("INSERT INTO tbl_SupplierBillPayment (TenantID, PaymentID, SupplierInvoiceID, Amount) "
         "SELECT ?, ?, SupplierInvoiceID, ? FROM tbl_SupplierInvoice WHERE SupplierInvoiceNo = 'PI-MID'",
         {tenant, named, Money("20")});
    for (const char* status : {"POSTED", "DRAFT"})
        Exec("INSERT INTO tbl_PurchaseReturn (TenantID, BranchID, SupplierID, Status, Total) VALUES (?, ?, ?, ?, ?)",
             {tenant, branch, supplier, QString::fromLatin1(status), Money("10")});

    const Report history = Run(mdlDocHistoryReport::PurchaseHistory(), Period("2024-03-01", "2024-03-31"));
    EXPECT_EQ(Shown(history),
              (QList<QStringList>{
                  {"PI-NEW", "2024-03-20", "Lamp House", "50.00", "0.00", "50.00", "UNPAID", "POSTED"},
                  {"PI-MID", "2024-03-09", "Lamp House", "235.00", "95.00", "140.00", "PARTIAL", "POSTED"},
                  {"PI-OLD", "2024-03-02", "Lamp House", "100.00", "100.00", "0.00", "PAID", "POSTED"},
                  {"PI-OTHER", "2024-03-01", "Fan House", "70.00", "0.00", "70.00", "UNPAID", "POSTED"}}));
    EXPECT_EQ(mdlDocHistoryReport::PurchaseHistory().totalTexts(history),
              QStringList{"Invoices: 4   (Paid: 1, Partial: 1, Unpaid: 2)\n"
                          "Total: 455.00    Received: 195.00    Outstanding: 260.00"});

    mdlDocReport::Filter paidOnly = Period("2024-03-01", "2024-03-31");
    // The filter has to go by the worked-out state: PI-OLD is stored as UNPAID and becomes PAID
    // through the money on account.
    paidOnly.status = QStringLiteral("PAID");
    EXPECT_EQ(Shown(Run(mdlDocHistoryReport::PurchaseHistory(), paidOnly)).size(), 1);
}

// The unnamed money of a supplier goes to his oldest owed bills, those before the period first and
// none to those after it; a bill that is not owed shows what it stores, and the bills of a supplier
// with no such money owe their balance. A payment naming a bill reads the same figure.
TEST_F(DocReportTest, EachBillOfThePeriodOwesWhatTheSuppliersOlderBillsLeaveOfHisUnnamedMoney)
{
    const int lamp = AddParty(QStringLiteral("Lamp House")); // 150 on account
    const int fan = AddParty(QStringLiteral("Fan House"));   // nothing naming no bill
    const int glass = AddParty(QStringLiteral("Glass House")); // 1,050: more than all his bills
    const struct {
        const char* number;
        const char* at;
        int supplier;
        const char* status;
        const char* total;
        const char* paid;
        const char* payStatus;
        bool receiptPosted;
        QStringList shown; // total, paid, balance, pay status; empty when outside the list
        const char* owed;  // what a payment naming the bill reads; null when no live bill
    } cases[] = {
        {"L-JAN", "2024-01-10", lamp, "POSTED", "100", "0", "UNPAID", false, {}, "0.00"},
        {"L-FEB", "2024-02-01", lamp, "POSTED", "50", "80", "PAID", false, {}, "0.00"},
        {"L-DRAFT-GRN", "2024-03-05", lamp, "DRAFT", "40", "0", "UNPAID", true, {"40.00", "40.00", "0.00", "PAID"}, "0.00"},
        {"L-DRAFT", "2024-03-06", lamp, "DRAFT", "30", "0", "UNPAID", false, {"30.00", "0.00", "30.00", "UNPAID"}, "30.00"},
        {"L-CANCELLED", "2024-03-10", lamp, "CANCELLED", "500", "0", "UNPAID", false,
         {"500.00", "0.00", "500.00", "UNPAID"}, "500.00"},
        {"L-VOID", "2024-03-12", lamp, "VOID", "700", "0", "UNPAID", false, {}, nullptr},
        {"L-OVER", "2024-03-15", lamp, "POSTED", "20", "30", "PAID", false, {"20.00", "20.00", "0.00", "PAID"}, "0.00"},
        {"L-MAR", "2024-03-20 18:00:00", lamp, "POSTED", "60", "0", "UNPAID", false, {"60.00", "10.00", "50.00", "PARTIAL"},
         "50.00"},
        {"L-APR", "2024-04-02", lamp, "POSTED", "1000", "0", "UNPAID", false, {}, "1,000.00"},
        {"F-OVER", "2024-03-03", fan, "POSTED", "70", "90", "PAID", false, {"70.00", "70.00", "0.00", "PAID"}, "0.00"},
        {"F-PART", "2024-03-04", fan, "POSTED", "80", "30", "PARTIAL", false, {"80.00", "30.00", "50.00", "PARTIAL"}, "50.00"},
        {"F-DRAFT-GRN", "2024-03-07", fan, "DRAFT", "25", "0", "UNPAID", true, {"25.00", "0.00", "25.00", "UNPAID"}, "25.00"},
        {"F-STALE", "2024-03-08", fan, "POSTED", "40", "40", "UNPAID", false, {"40.00", "40.00", "0.00", "PAID"}, "0.00"},
        {"G-FEB", "2024-02-10", glass, "POSTED", "100", "0", "UNPAID", false, {}, "0.00"},
        {"G-MAR", "2024-03-08", glass, "POSTED", "200", "50", "PARTIAL", false, {"200.00", "200.00", "0.00", "PAID"}, "0.00"},
        {"G-APR", "2024-04-05", glass, "POSTED", "300", "0", "UNPAID", false, {}, "0.00"},
    };
    for (const auto& c : cases) {
        const int bill = SupplierDoc({.number = c.number, .at = QString::fromLatin1(c.at), .party = c.supplier,
                                      .status = QString::fromLatin1(c.status), .total = c.total, .paid = c.paid,
                                      .payStatus = QString::fromLatin1(c.payStatus)});
        // Ties the bill to a posted receipt of its own, which turns a draft into one that is owed
        // and can take money on account.
        if (c.receiptPosted)
            Exec("UPDATE tbl_SupplierInvoice SET GRNID = ? WHERE SupplierInvoiceID = ?",
                 {Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, SupplierID, Status) "
                         "VALUES (?, ?, ?, ?, 'POSTED')",
                         {tenant, branch, QString::fromLatin1(c.number), c.supplier}, "GRNID"),
                  bill});
    }
    const auto onAccount = [&](int supplier, const char* amount) {
        // These payments carry another reference type than SUPPLIER_BILL; what puts them on
        // account is that no bill payment row names a bill for them.
        Exec("INSERT INTO tbl_Payment (TenantID, BranchID, PartyID, ReferenceType, TotalAmount, IsCancelled) "
             "VALUES (?, ?, ?, 'GENERAL', ?, 0)",
             {tenant, branch, supplier, Money(amount)});
    };
    onAccount(lamp, "150");
    onAccount(glass, "1000");
    Exec("INSERT INTO tbl_PurchaseReturn (TenantID, BranchID, SupplierID, Status, Total) VALUES (?, ?, ?, 'POSTED', ?)",
         {tenant, branch, glass, Money("50")});

    const Report history = Run(mdlDocHistoryReport::PurchaseHistory(), Period("2024-03-01", "2024-03-31"));
    QMap<QString, QStringList> shown;
    // Keeps total, paid, balance and pay status under the bill's number. A bill outside the list
    // then reads as an empty list, which is what the cases expect for it.
    for (const QStringList& row : Shown(history))
        shown.insert(row.at(0), row.mid(3, 4));
    for (const auto& c : cases) {
        EXPECT_EQ(shown.value(QString::fromLatin1(c.number)), c.shown) << c.number;
        QString error;
        // The lookup runs for bills outside March as well, so the figure must not depend on the
        // report's period.
        const std::optional<mdlSupplierBillPaid::Bill> bill =
            mdlSupplierBillPaid::FindBill(c.supplier, QString::fromLatin1(c.number), false, &error);
        ASSERT_TRUE(bill) << error.toStdString();
        // A lookup that works but finds no live bill comes back with ID 0, as for L-VOID; that is
        // different from the failed lookup caught above.
        EXPECT_EQ(bill->id ? bill->owed.Format() : QString(), c.owed ? QString::fromLatin1(c.owed) : QString())
            << c.number;
    }
    EXPECT_EQ(shown.size(), 10);
    // Outstanding is L-MAR 50 + F-PART 50 + F-DRAFT-GRN 25 = 125. The balances of L-DRAFT and
    // L-CANCELLED are shown in their rows, but are not debts. Paid amounts count up to a bill's
    // total, so L-OVER gives 20 and not 30.
    EXPECT_EQ(mdlDocHistoryReport::PurchaseHistory().totalTexts(history),
              QStringList{"Invoices: 10   (Paid: 5, Partial: 2, Unpaid: 3)\n"
                          "Total: 1,065.00    Received: 410.00    Outstanding: 125.00"});
}

// A note's value is the sum of its quantities times prices: 2.5 x 10 + 1.25 x 4 = 30.00 for GRN-1.
// Payments against the order and against the receipt both count, 5 + 2 = 7.00, leaving 23.00; the
// 100 and the other tenant's 1000 do not.
TEST_F(DocReportTest, RegisterValuesNotesAtOrderPricesLessLivePaymentsOfTheTenant)
{
    const int supplier = AddParty(QStringLiteral("Nuts Ltd"));
    const int due = Grn({"GRN-1", "2024-05-02 14:00:00", supplier, "POSTED", {{"2.5", "10"}, {"1.25", "4"}}});
    PayOn(due, "PURCHASE_ORDER", "5");
    PayOn(due, "GRN", "2");
    PayOn(due, "GRN", "100", true);
    const int other = AddTenant("OTHER");
    PayOn(due, "GRN", "1000", false, other);
    const int settled = Grn({"GRN-2", "2024-05-03", supplier, "POSTED", {{"3", "1"}}});
    PayOn(settled, "GRN", "3");
    // Without lines the note is still listed, with a count of 0 and zero amounts.
    Grn({"GRN-3", "2024-05-04", supplier, "RECEIVED"}); // no lines
    Grn({"GRN-4", "2024-06-01", supplier, "POSTED", {{"1", "1"}}});

    Filter filter = Period("2024-05-01", "2024-05-31");
    filter.status = QStringLiteral("ALL");
    const Report report = Run(mdlPurchaseRegisterReport::PurchaseRegister(), filter);
    EXPECT_EQ(Shown(report),
              (QList<QStringList>{
                  {"GRN-3", "2024-05-04", "Nuts Ltd", "RECEIVED", "0", "0.00", "0.00", "0.00", "0.00", "0.00"},
                  {"GRN-2", "2024-05-03", "Nuts Ltd", "POSTED", "1", "0.00", "0.00", "3.00", "3.00", "0.00"},
                  {"GRN-1", "2024-05-02", "Nuts Ltd", "POSTED", "2", "0.00", "0.00", "30.00", "7.00", "23.00"}}));
    EXPECT_EQ(mdlPurchaseRegisterReport::PurchaseRegister().totalTexts(report),
              (QStringList{"3", "33.00", "10.00"}));
    EXPECT_TRUE(report.rows.at(1).tints.isEmpty());
    // The note with money still due is tinted under column -1, which is no cell's index; the
    // settled one above has no tint.
    EXPECT_EQ(report.rows.at(2).tints.at(0).column, -1);

    filter.status = QStringLiteral("RECEIVED");
    EXPECT_EQ(Column(Run(mdlPurchaseRegisterReport::PurchaseRegister(), filter), 0), QStringList{"GRN-3"});
    filter.status = QStringLiteral("ALL");
    // A second supplier with the very same name but a new ID and no receipts.
    filter.partyId = AddParty(QStringLiteral("Nuts Ltd"));
    EXPECT_TRUE(Run(mdlPurchaseRegisterReport::PurchaseRegister(), filter).rows.isEmpty())
        << "narrowed to one supplier, not to a name";
}

// What each supplier is owed is what its ledger says: bills (credits) aged by their day, and
// payments, returns and credit notes (debits) set against the oldest bills first. As of
// 31 January: 90 days old is 61-90, 91 days is 90+.
TEST_F(DocReportTest, SupplierAgingAgesWhatTheLedgerLeavesOwedSettlingTheOldestBillsFirst)
{
    const int late = AddParty(QStringLiteral("Late Supplies"));
    PartyRow(late, "2023-11-01", "0", "20");
    PartyRow(late, "2023-11-02", "0", "10");
    PartyRow(late, "2023-12-20", "0", "10");
    PartyRow(late, "2024-01-31", "0", "1");
    PartyRow(late, "2024-01-15", "15", "0");   // a payment: 15 of the 90+ bill
    PartyRow(late, "2024-01-20", "10", "0");   // a return: the rest of it, and 5 of the 61-90 one
    PartyRow(late, "2024-02-01", "0", "1000"); // after the day
    const int paidUp = AddParty(QStringLiteral("Paid Up"));
    PartyRow(paidUp, "2024-01-10", "0", "5");
    // Leaves 0.005 of the 5 owed, less than a cent, and the supplier is expected to have no row.
    PartyRow(paidUp, "2024-01-12", "4.995", "0");
    const int inCredit = AddParty(QStringLiteral("In Credit"));
    PartyRow(inCredit, "2023-10-01", "0", "10");
    // Pays 5 more than was billed. The surplus shows as -5.00 under current and lowers the totals:
    // 1 - 5 = -4.00.
    PartyRow(inCredit, "2024-01-05", "15", "0");
    const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier) "
                                "VALUES (?, 'Customer Only', 1, 0)",
                                {tenant}, "PartyID");
    // A credit on a party that is not a supplier, which must stay out of a supplier report.
    PartyRow(customer, "2024-01-05", "0", "99");
    const int elsewhere = AddTenant("OTHER");
    PartyRow(late, "2024-01-05", "0", "500", elsewhere);

    Filter filter;
    filter.asOf = Day("2024-01-31");
    const Report report = Run(mdlDocAgingReport::SupplierAging(), filter);
    EXPECT_EQ(Shown(report), (QList<QStringList>{{"In Credit", "-5.00", "0.00", "0.00", "0.00", "0.00", "-5.00"},
                                                 {"Late Supplies", "1.00", "0.00", "10.00", "5.00", "0.00", "16.00"}}));
    ASSERT_EQ(report.rows.size(), 2);
    EXPECT_EQ(report.rows.at(1).key, late);
    EXPECT_EQ(mdlDocAgingReport::SupplierAging().totalTexts(report),
              (QStringList{"-4.00", "0.00", "10.00", "5.00", "0.00", "11.00"}));
    // 61-90 tints the row; a row in credit is not tinted.
    ASSERT_EQ(report.rows.at(1).tints.size(), 1);
    EXPECT_TRUE(report.rows.at(0).tints.isEmpty());

    filter.party = QStringLiteral("paid");
    // Searching for the supplier by name does not bring back the row left out for its half cent.
    EXPECT_TRUE(Run(mdlDocAgingReport::SupplierAging(), filter).rows.isEmpty());
    filter.party = QStringLiteral("late");
    filter.asOf = Day("2024-02-01");
    // One day later the bill of 1 February falls within the report, and 16 + 1000 = 1,016.00.
    EXPECT_EQ(Column(Run(mdlDocAgingReport::SupplierAging(), filter), 6), QStringList{"1,016.00"});
}

// A bill paid in part and returned in part, against a second bill: the aging's totals are the
// Supplier Aging's, which reads the same ledger, for every supplier.
TEST_F(DocReportTest, SupplierAgingTotalsAreTheSupplierLedgerBalances)
{
    const int a = AddParty(QStringLiteral("Anchor"));
    const int b = AddParty(QStringLiteral("Bolt"));
    // Anchor's debits of 400 + 260 cover the older bill of 660 exactly, so the 600 of 20 May stays
    // whole, at 41 days. Bolt keeps 70.50 - 20 = 50.50, at 121 days.
    PartyRow(a, "2024-05-01", "0", "660");
    PartyRow(a, "2024-05-20", "0", "600");
    PartyRow(a, "2024-05-25", "400", "0");
    PartyRow(a, "2024-05-28", "260", "0");
    PartyRow(b, "2024-03-01", "0", "70.50");
    PartyRow(b, "2024-06-01", "20", "0");

    Filter filter;
    filter.asOf = Day("2024-06-30");
    const Report report = Run(mdlDocAgingReport::SupplierAging(), filter);
    EXPECT_EQ(Shown(report), (QList<QStringList>{{"Anchor", "0.00", "0.00", "600.00", "0.00", "0.00", "600.00"},
                                                 {"Bolt", "0.00", "0.00", "0.00", "0.00", "50.50", "50.50"}}));
    mdlPartyAging::Aging ledger;
    QString error;
    ASSERT_TRUE(mdlPartyAging::Run(mdlPartyAging::Side::Supplier, filter.asOf, 0, true, &ledger, &error))
        << error.toStdString();
    QStringList ledgerTotals;
    for (const auto& party : ledger.parties)
        ledgerTotals << party.total.Format();
    // Compares the two lists position by position, so both readers must also put the suppliers in
    // the same order.
    EXPECT_EQ(Column(report, 6), ledgerTotals);
}

// ReadFilter returns an empty text when the input is good, and otherwise the refusal to show.
// Slashed dates are read day first, two-digit years and dates without separators are accepted, and
// one day may be both From and To. A day that does not exist, such as 31 June, is refused and not
// carried over to July.
TEST(DocReportFilter, TypedDatesReadInBothFormsAndARangeMustRunForward)
{
    const Design& design = mdlDocHistoryReport::SalesHistory();
    const struct {
        const char* from;
        const char* to;
        const char* refusal;
    } cases[] = {
        {"2024-06-01", "30/06/2024", ""},
        {"01/06/2024", "2024-06-01", ""},
        {"1/6/24", "01062024", ""},
        {"01/06/2024", "01/06/202", "To is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy."},
        {"2024-06-31", "2024-06-30", "From is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy."},
        {"2024-06-01", "", "To is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy."},
        {"2024-06-02", "2024-06-01", "The From date is after the To date."},
    };
    for (const auto& c : cases) {
        Filter filter;
        const QString refusal = ReadFilter(design, {{Slot::From, QString::fromLatin1(c.from)},
                                                    {Slot::To, QString::fromLatin1(c.to)},
                                                    {Slot::Status, QStringLiteral("ALL")},
                                                    {Slot::Party, QStringLiteral("   ")}},
                                           &filter);
        EXPECT_EQ(refusal, QString::fromLatin1(c.refusal)) << c.from << " " << c.to;
        if (refusal.isEmpty()) {
            // Each accepted case writes the same From in another form. Reading 01/06/2024 month
            // first would give 6 January and fail here.
            EXPECT_EQ(filter.from, QDate(2024, 6, 1));
            EXPECT_TRUE(filter.party.isEmpty()) << "blanks are no filter";
        }
    }
}
