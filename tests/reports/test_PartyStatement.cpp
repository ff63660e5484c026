/*
 * Checks party statements from the stored rows to the finished output: documents are written into
 * the test database, a statement is loaded for a period, and the result is compared as list cells,
 * captions, CSV lines and printed text. Documents come from the fixture's helpers, while journal,
 * cheque and settings rows go in by SQL. Everything that counts before the From date is folded
 * into the opening balance, and each line carries the balance after it, so the rows have to be
 * stored before Load runs. The tests of printing and paging fill a Statement or Printout by hand,
 * which keeps layout apart from the queries.
 */
#include "PartyDocsFixture.h"
#include "reports/mdlPartyStatement.h"
#include "core/base/Session.h"
#include "services/mdlCsvExport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using mdlPartyStatement::Kind;

// Statements are compared as text, so one comparison covers the order of the lines, the side each
// amount stands on and the running balance.
class PartyStatementTest : public PartyDocsTest {
public:
    // The name is a fixed label whatever party id is asked for, so the name on the result says
    // nothing about the party's row. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value; after a failed load the test goes on with whatever the statement holds.
    mdlPartyStatement::Statement Load(Kind kind, int party, const char* from, const char* to) const
    {
        mdlPartyStatement::Statement s;
        QString error;
        EXPECT_TRUE(mdlPartyStatement::Load(kind, party, QStringLiteral("Blue Harbour Traders"), Day(from), Day(to),
                                            &s, &error))
            << error.toStdString();
        return s;
    }
    // "date document reference debit credit balance" of each line, cells as the list shows them.
    static QStringList Lines(const mdlPartyStatement::Statement& s)
    {
        QStringList lines;
        // An empty cell leaves two bars side by side: 500.00||600.00 is a debit of 500 with a
        // balance of 600, while ||200.00|400.00 is a credit of 200 with a balance of 400.
        for (const mdlPartyStatement::Line& l : s.lines)
            lines << mdlPartyStatement::LineCells(l).join(QLatin1Char('|'));
        return lines;
    }
};

} // namespace

// A customer's balance is what he owes: invoices raise it, receipts and credit notes lower it. The
// run starts at 100, goes to 100 + 500 = 600 and 600 - 200 = 400, and ends at 410 - 1000 = -590,
// where he has paid more than he was billed.
TEST_F(PartyStatementTest, CustomerBalancesRunFromTheOpeningAndEqualMomentsFollowTheDocumentType)
{
    const int c = AddParty(QStringLiteral("Blue Harbour Traders"));
    const int other = AddParty(QStringLiteral("Other"));
    // Dated before the period, so it appears as the opening balance of 100 and not as a line.
    Invoice({c, "2024-02-28", "100", "POSTED", "INV-0"});
    // The second argument cancels the receipt. If it counted, its 1000 would stand as the first
    // line and take the balance from 100 to -900.
    Receipt({c, "2024-03-01 09:00:00", "1000", {}, "R-CAN"}, true);
    Invoice({c, "2024-03-05", "500", "POSTED", "INV-1"});
    Receipt({c, "2024-03-06 10:00:00", "200", {}, "R-1"});
    // One moment, three kinds, stored with and without the time of day.
    Receipt({c, "2024-03-10 00:00:00", "50", {}, "R-2"});
    // An invoice without a status still counts. The three rows of this moment are stored as
    // receipt, invoice, credit note but expected in the order of their type names, so 400 runs to
    // 370, 440 and 390; the order of storing would give 350, 420 and 390.
    Invoice({c, "2024-03-10", "70", {}, "INV-2"});
    CreditNote({c, "2024-03-10 00:00:00", "30", "ISSUED", "CN-1"});
    // A document of zero keeps its line, with both amount cells empty and the balance unchanged.
    Invoice({c, "2024-03-12", "0", "POSTED", "INV-ZERO"});
    // A credit of -20 raises the balance from 390 to 410. The cells stay empty for an amount that
    // is not positive, so here the balance alone shows the change.
    CreditNote({c, "2024-03-13 08:00:00", "-20", "ISSUED", "CN-NEG"});
    // The To date takes in its whole day: 15:30 on the 31st is inside the period, while midnight
    // on the 1st, the next row, is outside.
    Receipt({c, "2024-03-31 15:30:00", "1000", {}, "R-LATE"});
    Receipt({c, "2024-04-01 00:00:00", "7", {}, "R-NEXT"});
    Invoice({other, "2024-03-05", "999", "POSTED", "INV-OTHER"});

    const auto s = Load(Kind::Customer, c, "2024-03-01", "2024-03-31");
    EXPECT_EQ(s.opening, Currency::FromUnits(100));
    EXPECT_EQ(Lines(s), (QStringList{"2024-03-05|INVOICE|INV-1|500.00||600.00",
                                     "2024-03-06|RECEIPT|R-1||200.00|400.00",
                                     "2024-03-10|CREDIT NOTE|CN-1||30.00|370.00",
                                     "2024-03-10|INVOICE|INV-2|70.00||440.00",
                                     "2024-03-10|RECEIPT|R-2||50.00|390.00",
                                     "2024-03-12|INVOICE|INV-ZERO|||390.00",
                                     "2024-03-13|CREDIT NOTE|CN-NEG|||410.00",
                                     "2024-03-31|RECEIPT|R-LATE||1,000.00|-590.00"}));
    EXPECT_EQ(mdlPartyStatement::OpeningText(s), "Opening balance as of 2024-03-01: 100.00");
    EXPECT_EQ(mdlPartyStatement::ClosingText(s), "Closing balance as of 2024-03-31: -590.00");

    // The -590 at the end of March less the 7 received on 1 April gives -597, although neither
    // period lists that receipt. Without lines the closing balance equals the opening.
    const auto next = Load(Kind::Customer, c, "2024-04-02", "2024-04-30");
    EXPECT_EQ(next.opening, Currency::FromUnits(-597)) << "the receipt of the 1st counts before the 2nd";
    EXPECT_TRUE(next.lines.isEmpty());
    EXPECT_EQ(next.Closing(), next.opening);
}

// For a supplier the sides change places: his invoices are credits that raise the balance,
// payments and returns are debits that lower it. The run is 100 + 500 - 200 - 10 + 60 - 40 = 410.
TEST_F(PartyStatementTest, SupplierBalancesAreWhatTheBusinessOwes)
{
    const int s = AddParty(QStringLiteral("Both Ways"));
    SupplierInvoice({s, "2024-02-20", "100", "POSTED", "SI-0"});
    // The same party can also be a customer. This receipt and the invoice after it must stay off
    // the supplier statement, so the party id alone does not decide what is listed; the kind does
    // too.
    Receipt({s, "2024-03-02", "5000", {}, "R-CUSTOMER-SIDE"});
    Invoice({s, "2024-03-02", "4000", "POSTED", "INV-CUSTOMER-SIDE"});
    SupplierInvoice({s, "2024-03-05", "500", "RECEIVED", "SI-1"});
    Payment({s, "2024-03-06 11:00:00", "200", {}, "P-1"});
    // The status is in lower case here and the return still counts.
    PurchaseReturn({s, "2024-03-10", "40", "posted", "PR-1"});
    // No number is given: the line remains and its reference cell is empty.
    SupplierInvoice({s, "2024-03-10", "60", "POSTED"});
    Payment({s, "2024-03-10", "10", {}, "P-2"});

    const auto st = Load(Kind::Supplier, s, "2024-03-01", "2024-03-31");
    EXPECT_EQ(st.opening, Currency::FromUnits(100));
    EXPECT_EQ(Lines(st), (QStringList{"2024-03-05|PURCHASE INV|SI-1||500.00|600.00",
                                      "2024-03-06|PAYMENT|P-1|200.00||400.00",
                                      "2024-03-10|PAYMENT|P-2|10.00||390.00",
                                      "2024-03-10|PURCHASE INV|||60.00|450.00",
                                      "2024-03-10|PURCHASE RET|PR-1|40.00||410.00"}));
    EXPECT_EQ(mdlPartyStatement::OpeningText(st), "Opening balance (we owe) as of 2024-03-01: 100.00");
    EXPECT_EQ(mdlPartyStatement::ClosingText(st), "Closing balance (we owe) as of 2024-03-31: 410.00");
}

// Each case stores one document before the period and one inside it, so a single load shows that
// the opening balance and the lines follow one filter. A counted case gives one line and an
// opening other than zero, an excluded case gives neither.
TEST_F(PartyStatementTest, DraftVoidAndCancelledDocumentsCountNowhere)
{
    const int p = AddParty(QStringLiteral("Mixed"));
    // The loop also stores a document of this tenant with the same party id and a date inside the
    // period. A counted case would show two lines instead of one if the tenant were ignored.
    const int otherTenant = AddTenant("OTHER");
    const struct {
        const char* what;
        // Points to the fixture's helper that stores this kind of document, so that one loop
        // serves four kinds.
        int (PartyDocsTest::*add)(const Doc&) const;
        // A QVariant, so that {} can stand for a status that is not set, which counts for an
        // invoice. The texts vary in case on purpose: void and Cancelled are excluded just as VOID
        // and CANCELLED are.
        QVariant status;
        QVariant type;
        Kind kind;
        bool counts;
    } cases[] = {
        {"posted invoice", &PartyDocsTest::Invoice, "POSTED", {}, Kind::Customer, true},
        {"invoice of no status or type", &PartyDocsTest::Invoice, {}, {}, Kind::Customer, true},
        {"draft invoice", &PartyDocsTest::Invoice, "DRAFT", "TAX", Kind::Customer, false},
        {"void invoice", &PartyDocsTest::Invoice, "void", "TAX", Kind::Customer, false},
        {"cancelled invoice", &PartyDocsTest::Invoice, "Cancelled", "TAX", Kind::Customer, false},
        {"quotation", &PartyDocsTest::Invoice, "POSTED", "QUOTATION", Kind::Customer, false},
        {"issued credit note", &PartyDocsTest::CreditNote, "ISSUED", {}, Kind::Customer, true},
        {"draft credit note", &PartyDocsTest::CreditNote, "draft", {}, Kind::Customer, false},
        {"void credit note", &PartyDocsTest::CreditNote, "VOID", {}, Kind::Customer, false},
        {"cancelled credit note", &PartyDocsTest::CreditNote, "CANCELLED", {}, Kind::Customer, false},
        {"received supplier invoice", &PartyDocsTest::SupplierInvoice, "RECEIVED", {}, Kind::Supplier, true},
        {"draft supplier invoice", &PartyDocsTest::SupplierInvoice, "DRAFT", {}, Kind::Supplier, false},
        {"void supplier invoice", &PartyDocsTest::SupplierInvoice, "VOID", {}, Kind::Supplier, false},
        {"cancelled supplier invoice", &PartyDocsTest::SupplierInvoice, "CANCELLED", {}, Kind::Supplier, false},
        {"received return", &PartyDocsTest::PurchaseReturn, "RECEIVED", {}, Kind::Supplier, true},
        {"pending return", &PartyDocsTest::PurchaseReturn, "PENDING", {}, Kind::Supplier, false},
        {"void return", &PartyDocsTest::PurchaseReturn, "VOID", {}, Kind::Supplier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are emptied for each case, because a counted document of an earlier case
        // would add its line and its opening to the next one.
        Exec("DELETE FROM tbl_SalesInvoice");
        Exec("DELETE FROM tbl_CreditNote");
        Exec("DELETE FROM tbl_SupplierInvoice");
        Exec("DELETE FROM tbl_PurchaseReturn");
        for (const char* day : {"2024-01-15", "2024-03-15"})
            (this->*c.add)({.party = p, .at = day, .amount = "10", .status = c.status, .type = c.type});
        (this->*c.add)({.party = p, .at = "2024-03-15", .amount = "10", .status = c.status, .type = c.type,
                        .tenantId = otherTenant});
        const auto s = Load(c.kind, p, "2024-03-01", "2024-03-31");
        EXPECT_EQ(s.lines.size(), c.counts ? 1 : 0);
        EXPECT_EQ(s.opening.IsZero(), !c.counts) << "the same rule before the period";
    }

    // Receipts and payments are cancelled by a flag and not by a status text, so they are tested
    // outside the table, again with one date before the period and one inside it.
    Receipt({p, "2024-01-10", "5"}, true);
    Payment({p, "2024-01-10", "5"}, true);
    Receipt({p, "2024-03-10", "5"}, true);
    Payment({p, "2024-03-10", "5"}, true);
    for (Kind kind : {Kind::Customer, Kind::Supplier}) {
        // The last case leaves its returns in the table. They are removed so that the result rests
        // on the cancelled receipts and payments.
        Exec("DELETE FROM tbl_PurchaseReturn");
        const auto s = Load(kind, p, "2024-03-01", "2024-03-31");
        EXPECT_TRUE(s.lines.isEmpty()) << "cancelled receipts and payments";
        EXPECT_TRUE(s.opening.IsZero());
    }
}

// A receipt's post credits the supplier with the bill it makes, which starts as a draft: that
// bill is owed on the statement as on the ledger; a draft of a receipt not posted is not.
TEST_F(PartyStatementTest, TheDraftBillOfAPostedReceiptIsOwed)
{
    const int s = AddParty(QStringLiteral("Lamps Ltd"));
    // Both receipts get a draft bill of 192, but only the bill of the POSTED one may show, so the
    // balance is 192 and not 384.
    for (const char* status : {"POSTED", "RECEIVED"}) {
        const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, SupplierID, Status) "
                               "VALUES (?, ?, ?, ?, ?)",
                               {tenant, branch, QStringLiteral("GRN-") + status, s, status}, "GRNID");
        const int bill = SupplierInvoice({s, "2024-03-05", "192", "DRAFT", QStringLiteral("SI-GRN-") + status});
        // This link is what lets a draft bill count, so it has to be in place before the statement
        // is loaded.
        Exec("UPDATE tbl_SupplierInvoice SET GRNID = ? WHERE SupplierInvoiceID = ?", {grn, bill});
    }
    const auto st = Load(Kind::Supplier, s, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Lines(st), QStringList{"2024-03-05|PURCHASE INV|SI-GRN-POSTED||192.00|192.00"});
    EXPECT_EQ(mdlPartyStatement::ClosingText(st), "Closing balance (we owe) as of 2024-03-31: 192.00");
}

TEST_F(PartyStatementTest, AJournalNamingTheSupplierStandsOnHisStatement)
{
    // Paid 563.30 on a bill of 30.00, then credited 503.30 by an exchange journal: he owes us
    // 30.00, as his ledger says, until a recurring journal settles it.
    const int s = AddParty(QStringLiteral("Fans Ltd"));
    SupplierInvoice({s, "2024-03-02", "30", "POSTED", "SI-J"});
    Payment({s, "2024-03-03", "563.30", {}, "P-J"});
    const int head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName) VALUES (?, 'Creditors')",
                            {tenant}, "AccountHeadID");
    // Writes a ledger row with no document behind it. The RefType decides whether such a row
    // becomes a line of the statement.
    const auto ledger = [&](const char* day, const char* refType, const char* refNo, const char* debit,
                            const char* credit) {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, AccountHeadID, PartyID, Debit, Credit, RefType, "
             "RefNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, branch, QString::fromLatin1(day), head, s, Money(debit), Money(credit), QString::fromLatin1(refType),
              QString::fromLatin1(refNo)});
    };
    // Both journal types read as JOURNAL on the statement. The balance runs 30 - 563.30 = -533.30,
    // then + 503.30 = -30.00, then + 30 = 0.00.
    ledger("2024-03-04", "VOUCHER_JOURNAL", "JV-0001", "0", "503.30");
    ledger("2024-03-05", "RECURRING_JOURNAL", "RJ-1", "0", "30");
    // Taking this row in beside the bill would count the 30 twice and end the statement at 30.00
    // instead of 0.00.
    ledger("2024-03-06", "GRN", "GRN-1", "0", "30"); // restated by its bill

    const auto st = Load(Kind::Supplier, s, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Lines(st), (QStringList{"2024-03-02|PURCHASE INV|SI-J||30.00|30.00",
                                      "2024-03-03|PAYMENT|P-J|563.30||-533.30",
                                      "2024-03-04|JOURNAL|JV-0001||503.30|-30.00",
                                      "2024-03-05|JOURNAL|RJ-1||30.00|0.00"}));
}

// The customer's head carries more than his documents: a journal naming him and a cheque of
// his that came back stand on his statement as on his ledger, the cheque by its number.
TEST_F(PartyStatementTest, EveryRowOnTheCustomersHeadStandsOnHisStatement)
{
    const int c = AddParty(QStringLiteral("CAFE"));
    Invoice({c, "2026-12-02", "450", "POSTED", "INV-1"});
    Receipt({c, "2026-12-18 10:00:00", "100", {}, "R-CHQ"});
    const int head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName) VALUES (?, 'CAFE')", {tenant},
                            "AccountHeadID");
    // The ledger row of the return has an empty RefNo and carries this cheque's id as its RefID,
    // which leads to the number 000123 shown as the reference.
    const int cheque = Insert("INSERT INTO tbl_Cheque (TenantID, ChequeType, ChequeNo, PartyID, Amount, Status) "
                              "VALUES (?, 'RECEIVABLE', '000123', ?, ?, 'RETURNED')",
                              {tenant, c, Money("100")}, "ChequeID");
    const auto ledger = [&](const char* day, const char* refType, int refId, const char* refNo, const char* debit,
                            const char* credit) {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, AccountHeadID, PartyID, Debit, Credit, RefType, "
             "RefID, RefNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, branch, QString::fromLatin1(day), head, c, Money(debit), Money(credit), QString::fromLatin1(refType),
              refId, QString::fromLatin1(refNo)});
    };
    ledger("2026-12-20", "VOUCHER_JOURNAL", 1, "JV-7", "0", "200");
    ledger("2026-12-28", "CHQ_RETURN", cheque, "", "100", "0");
    // If this row counted as well, the receipt's 100 would come off twice and December would close
    // at 150.
    ledger("2026-12-29", "RECEIPT", 1, "R-CHQ", "0", "100"); // restated by its receipt

    // The returned cheque puts the debt back: 450 - 100 = 350, 350 - 200 = 150, 150 + 100 = 250.
    const auto dec = Load(Kind::Customer, c, "2026-12-01", "2026-12-31");
    EXPECT_EQ(Lines(dec), (QStringList{"2026-12-02|INVOICE|INV-1|450.00||450.00",
                                       "2026-12-18|RECEIPT|R-CHQ||100.00|350.00",
                                       "2026-12-20|JOURNAL|JV-7||200.00|150.00",
                                       "2026-12-28|CHQ RETURN|000123|100.00||250.00"}));
    // The printout (and so the PDF) keeps the document apart from the cheque's number.
    EXPECT_TRUE(mdlPartyStatement::PrintText(dec).body.filter("CHQ RETURN").value(0).startsWith("2026-12-28  CHQ RETURN  000123 "));
    // The opening has to take in journals and returned cheques just as the lines do, or January
    // would not start from December's 250.
    const auto jan = Load(Kind::Customer, c, "2027-01-01", "2027-01-31");
    EXPECT_EQ(jan.opening, dec.Closing());
}

// An empty message means the request is accepted. Slashed dates with the day first, spaces around
// a date and a period of one day pass; 30 February, a missing date, a three-digit year and a From
// after the To are refused. Party 0 stands for no choice, while 7 passes although no party is
// added here.
TEST_F(PartyStatementTest, RequestsAreCheckedBeforeLoading)
{
    const struct {
        Kind kind;
        int party;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {Kind::Customer, 0, "2024-03-01", "2024-03-31", "Pick a customer."},
        {Kind::Supplier, 0, "2024-03-01", "2024-03-31", "Pick a supplier."},
        {Kind::Customer, 7, "2024-02-30", "2024-03-31", "Enter valid dates (yyyy-mm-dd)."},
        {Kind::Customer, 7, "2024-03-01", "", "Enter valid dates (yyyy-mm-dd)."},
        {Kind::Customer, 7, "01/03/2024", "31/3/24", ""},
        {Kind::Customer, 7, "01/03/2024", "31/03/202", "Enter valid dates (yyyy-mm-dd)."},
        {Kind::Supplier, 7, "MARCH", "2024-03-31", "Enter valid dates (yyyy-mm-dd)."},
        {Kind::Customer, 7, "2024-04-01", "2024-03-31", "The From date is after the To date."},
        {Kind::Customer, 7, " 2024-03-31 ", "2024-03-31", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        QDate from, to;
        EXPECT_EQ(mdlPartyStatement::CheckRequest(c.kind, c.party, QString::fromLatin1(c.from),
                                                  QString::fromLatin1(c.to), &from, &to),
                  QString::fromLatin1(c.message));
    }
}

TEST_F(PartyStatementTest, AFailedQueryLeavesNoStatement)
{
    const int c = AddParty(QStringLiteral("C"));
    Invoice({c, "2024-03-05", "500"});
    for (int failing : {1, 2}) {
        // Starts with old content, party 5 and one line, so that the checks can tell a statement
        // that was reset from one that was never filled.
        mdlPartyStatement::Statement s{.partyId = 5, .lines = {{}}};
        QString error;
        // Set after the inserts, so that the failure falls on a statement run by Load. Whether the
        // first or the second one fails, the caller gets the same result: false, an error text and
        // an empty statement.
        gConn.FailNthStatement(failing);
        EXPECT_FALSE(mdlPartyStatement::Load(Kind::Customer, c, {}, Day("2024-03-01"), Day("2024-03-31"), &s, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(s.partyId, 0);
        EXPECT_TRUE(s.lines.isEmpty());
    }
}

TEST_F(PartyStatementTest, CsvQuotesWhatItMustAndTellsAFileItCouldNotWrite)
{
    const int c = AddParty(QStringLiteral("x"));
    Invoice({c, "2024-03-05", "1234.5", {}, "INV,\"1\""});
    Receipt({c, "2024-03-06", "2000"});
    auto s = Load(Kind::Customer, c, "2024-03-01", "2024-03-31");
    // Replaced after loading, because the helper passes a fixed name. The new one holds a quote, a
    // comma and a line break, the characters that force a CSV cell into quotes.
    s.partyName = QStringLiteral("Blue \"Harbour\", Traders\nLtd");

    // Quotes inside a cell are doubled, so INV,"1" becomes "INV,""1""". Amounts have no thousands
    // separators, and 1234.50 - 2000.00 leaves -765.50.
    EXPECT_EQ(mdlPartyStatement::CsvLines(s),
              (QStringList{"Customer,\"Blue \"\"Harbour\"\", Traders\nLtd\"", "Period,2024-03-01 to 2024-03-31",
                           "\"Opening balance as of 2024-03-01: 0.00\"", "",
                           "Date,Document,Reference,Debit,Credit,Balance",
                           "2024-03-05,\"INVOICE\",\"INV,\"\"1\"\"\",\"1234.50\",\"\",\"1234.50\"",
                           "2024-03-06,\"RECEIPT\",\"\",\"\",\"2000.00\",\"-765.50\"", "",
                           "\"Closing balance as of 2024-03-31: -765.50\""}));

    QString error;
    const QString path = mdlPartyStatement::ExportCsv(s, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    // The time of the export is not fixed, so the stamp is matched by its digits alone. Spaces,
    // quotes and the line break of the name each become an underscore, which gives two after Blue;
    // the comma stays.
    static const QRegularExpression name(QStringLiteral("^Statement_Blue__Harbour_,_Traders_Ltd_\\d{8}_\\d{6}\\.csv$"));
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The literal is split because a hex escape runs on through any hex digit: the C of Customer
    // would otherwise be read as part of \xBF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Customer,")) << "UTF-8 with its mark";
    EXPECT_TRUE(bytes.endsWith("-765.50\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 9) << "CR LF ends every line; the break in the name stays quoted";

    // The kind alone changes the column titles and the start of the file name; the lines stay as
    // they were loaded.
    s.kind = Kind::Supplier;
    s.partyName = QStringLiteral("Blue Harbour Traders");
    EXPECT_EQ(mdlPartyStatement::CsvLines(s).at(4), "Date,Document,Reference,Debit (Paid),Credit (Owed),Balance");
    EXPECT_TRUE(QFileInfo(mdlPartyStatement::ExportCsv(s, &error))
                    .fileName()
                    .startsWith(QStringLiteral("SupplierStatement_Blue_Harbour_Traders_")));

    QTemporaryDir dir;
    // The folder "missing" does not exist and is not created, so the write fails and must leave an
    // error text.
    EXPECT_FALSE(mdlCsvExport::WriteLines(dir.filePath(QStringLiteral("missing/x.csv")), {"a"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(mdlCsvExport::FileName(QStringLiteral("Statement_../a:b*c"), QDateTime(Day("2024-01-31"), QTime(15, 30, 5))),
              "Statement_.._a_b_c_20240131_153005.csv");
}

TEST_F(PartyStatementTest, PrintedLinesKeepTheirColumnsAndNeverCutAnAmount)
{
    mdlPartyStatement::Statement s{.kind = Kind::Customer, .partyName = QStringLiteral("Blue Harbour Traders"),
                                   .from = Day("2024-03-01"), .to = Day("2024-03-31")};
    // The balance is set by hand and not worked out by PrintText. The number has 20 characters and
    // is cut to 18, for a reference may be shortened where an amount may not.
    s.lines = {{.date = QDateTime(Day("2024-03-05"), QTime(10, 0)), .docType = QStringLiteral("CREDIT NOTE"),
                .docNo = QStringLiteral("CN-2024-000000012345"), .credit = Currency::FromUnits(250),
                .balance = Currency::FromUnits(-250)}};
    auto p = mdlPartyStatement::PrintText(s);
    const QString header = QStringLiteral("Date         Document    Reference          Debit       Credit      Balance");
    EXPECT_EQ(p.firstHeader, (QStringList{"CUSTOMER STATEMENT", "Customer: Blue Harbour Traders",
                                          "Period:   2024-03-01 to 2024-03-31", QString(80, '-'),
                                          "Opening balance as of 2024-03-01: 0.00", "", header, QString(80, '-')}));
    EXPECT_EQ(p.body.first(), "2024-03-05  CREDIT NOTE CN-2024-0000000123                  250.00     -250.00");
    // The width is 10 for the date and 2 for its gap, 12 for the document, 18 for the reference
    // and three amount columns of 12: 42 + 36 = 78.
    EXPECT_EQ(p.body.first().size(), 78);
    EXPECT_EQ(p.body.mid(1), (QStringList{QString(80, '-'), "Closing balance as of 2024-03-31: -250.00"}));

    s.lines.first().credit = Currency::FromString(QStringLiteral("12345678.90"));   // 13 places
    s.lines.first().balance = Currency::FromString(QStringLiteral("-1234567890.12")); // 17 places
    p = mdlPartyStatement::PrintText(s);
    EXPECT_EQ(p.body.first(),
              "2024-03-05  CREDIT NOTE CN-2024-0000000123             12,345,678.90 -1,234,567,890.12");
    EXPECT_EQ(p.firstHeader.at(6),
              "Date         Document    Reference          Debit         Credit            Balance");
    // Each amount column grows to its widest value plus a space: 12 for the debit, 14 for the
    // credit and 18 for the balance. With the 42 before them that makes 86, and the rule grows
    // from its usual 80 to match.
    EXPECT_EQ(p.firstHeader.at(3), QString(86, '-'));

    s.kind = Kind::Supplier;
    // PURCHASE INV has 12 letters, one more than CREDIT NOTE, so the document column and its
    // heading widen by one to keep a space before the reference.
    s.lines.first() = {.date = Day("2024-03-05").startOfDay(), .docType = QStringLiteral("PURCHASE INV"),
                       .credit = Currency::FromUnits(1), .balance = Currency::FromUnits(1)};
    p = mdlPartyStatement::PrintText(s);
    EXPECT_EQ(p.firstHeader.at(6),
              "Date         Document     Reference          Debit       Credit      Balance");
    EXPECT_EQ(p.body.first(), "2024-03-05  PURCHASE INV                                      1.00        1.00");

    // The business that issues the statement heads every page.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'SKYLINE TRAVELS')",
         {gTenantID});
    p = mdlPartyStatement::PrintText(s);
    EXPECT_EQ(p.firstHeader.first(), "SKYLINE TRAVELS");
    EXPECT_EQ(p.firstHeader.at(1), "SUPPLIER STATEMENT");
    EXPECT_EQ(p.pageHeader.first(), "SKYLINE TRAVELS");
}

// A page's line count includes its header. With 5 lines the first page holds 5 - 3 = 2 body lines
// and later pages up to 5 - 2 = 3, so ten lines split into 2, 3, 3 and 2. At 13 all fits exactly
// on one page; at 3 the first header leaves no room for a body line and the result is no pages at
// all.
TEST_F(PartyStatementTest, PagesRepeatTheirHeaderAndLoseNoLine)
{
    mdlPartyStatement::Printout p{.firstHeader = {"T", "P", "H"}, .pageHeader = {"T", "H"}};
    for (int i = 1; i <= 10; ++i)
        p.body << QString::number(i);
    const struct {
        int perPage;
        QList<QStringList> pages;
    } cases[] = {
        {20, {{"T", "P", "H", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
        {13, {{"T", "P", "H", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
        {12, {{"T", "P", "H", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"T", "H", "10"}}},
        {5, {{"T", "P", "H", "1", "2"}, {"T", "H", "3", "4", "5"}, {"T", "H", "6", "7", "8"}, {"T", "H", "9", "10"}}},
        {4, {{"T", "P", "H", "1"}, {"T", "H", "2", "3"}, {"T", "H", "4", "5"}, {"T", "H", "6", "7"},
             {"T", "H", "8", "9"}, {"T", "H", "10"}}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perPage);
        EXPECT_EQ(mdlPartyStatement::Paginate(p, c.perPage), c.pages);
    }
}
