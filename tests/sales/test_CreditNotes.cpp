// Credit notes against a posted tax invoice's lines and goodwill memos: what one issue
// writes (lines, stock, ledger, audit), what it refuses, and the entry screen.
#include "FakePartySearch.h"
#include "core/base/Versions.h"
#include "services/mdlPermission.h"
#include "SalesFixture.h"
#include "ScreenChecks.h"
#include "sales/mdlSalesCreditNote.h"
#include "inventory/mdlInventoryAccounts.h"
#include "FaultSweep.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "sales/mdlSales.h"
#include "core/base/Session.h"
#include "schema/mdlTaxTakenBackRows.h"
#include "core/base/Versions.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace credit_notes_test {

using mdlSalesCreditNote::CreateGoodwillCreditNote;
using mdlSalesCreditNote::CreateLinkedCreditNote;

class CreditNoteTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        Grant({QStringLiteral("CREDITNOTE_ADD"), QStringLiteral("CREDITNOTE_APPROVE")});
        soap = AddProduct("SOAP", "100", "50", "40");
        rice = AddProduct("RICE", "30", "50", "10");
        // 3 SOAP at 100 less 10 % and 2 RICE at 30, posted.
        invoice = Save(Document({Line(soap, "3", "100", "10"), Line(rice, "2", "30")}));
        EXPECT_TRUE(mdlSales::PostSalesInvoice(invoice));
        soapLine = LineId(1);
        riceLine = LineId(2);
    }
    int LineId(int lineNumber) const
    {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {invoice, lineNumber});
    }
    static QString Snapshot()
    {
        return SalesTest::Snapshot()
            + SnapshotOf({"SELECT * FROM tbl_CreditNote ORDER BY CreditNoteID",
                          "SELECT * FROM tbl_CreditNoteLine ORDER BY CreditNoteLineID"});
    }
    static QString TotalOf(int note)
    {
        return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT Total FROM tbl_CreditNote WHERE CreditNoteID = ?"),
                                                {note}))
            .ToString(2);
    }
    int Linked(const QString& selection, bool toStock = true, const QString& reason = QStringLiteral("damaged"))
    {
        return CreateLinkedCreditNote(invoice, selection, reason, toStock, &message);
    }
    QString message;
    int soap = 0;
    int rice = 0;
    int invoice = 0;
    int soapLine = 0;
    int riceLine = 0;
};

TEST_F(CreditNoteTest, ALinkedNoteCreditsWhatTheChosenLinesWerePaidReturnsStockAndPosts)
{
    const int note = Linked(QStringLiteral("%1|2,,junk,%2|1").arg(soapLine).arg(riceLine));
    ASSERT_GT(note, 0) << message.toStdString();
    EXPECT_EQ(message, "");
    auto rs = gConn.Query("SELECT * FROM tbl_CreditNote WHERE CreditNoteID = ?", {note});
    ASSERT_TRUE(rs && !rs->Eof());
    // 2 of the 3 SOAP paid 270 after their discount, and 1 of the 2 RICE paid 60.
    EXPECT_EQ(rs->Money("Total"), Q("210"));
    EXPECT_EQ(rs->Money("SubTotal"), Q("210"));
    EXPECT_EQ(rs->Money("TaxAmount"), Q("0"));
    EXPECT_EQ(rs->Int("CustomerID"), customer);
    EXPECT_EQ(rs->Int("InvoiceID"), invoice);
    EXPECT_EQ(rs->Int("RefundedToStock"), 1);
    EXPECT_EQ(rs->Text("Status"), "ISSUED");
    EXPECT_EQ(rs->Text("CreditNoteNo"), QStringLiteral("CN-%1-00001").arg(QDate::currentDate().year()))
        << "the tenant's series of credit notes";
    QStringList lines;
    for (auto l = gConn.Query("SELECT * FROM tbl_CreditNoteLine WHERE CreditNoteID = ? ORDER BY LineNumber", {note});
         l && !l->Eof(); l->MoveNext())
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(l->Int("LineNumber"))
                     .arg(l->Int("InvoiceLineID"))
                     .arg(l->Int("ProductID"))
                     .arg(l->Money("Quantity").ToString(2), l->Money("UnitPrice").ToString(2),
                          l->Money("LineAmount").ToString(2));
    EXPECT_EQ(lines, QStringList({QStringLiteral("1 %1 %2 2.00 90.00 180.00").arg(soapLine).arg(soap),
                                  QStringLiteral("2 %1 %2 1.00 30.00 30.00").arg(riceLine).arg(rice)}));
    EXPECT_EQ(OnHand(soap), Q("49"));
    EXPECT_EQ(OnHand(rice), Q("49"));
    // The two SOAP were sold at 200 less their 20 of discount; the RICE at 30 had none.
    const auto ledger = Lines(QStringLiteral("CREDIT_NOTE"), note);
    ASSERT_EQ(ledger.size(), 3);
    EXPECT_EQ(ledger.at(0).debit, Q("230"));
    EXPECT_EQ(ledger.at(1).credit, Q("20"));
    EXPECT_EQ(ledger.at(2).credit, Q("210"));
    EXPECT_EQ(StatusOf(invoice), "POSTED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_CreditNote' AND NewRefID = ?", {note}), 1);

    // What is left: 1 SOAP and 1 RICE; the next note stands on its own day and number.
    const QDate day = QDate::currentDate().addDays(-1);
    const int second = CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(soapLine), QStringLiteral("damaged"),
                                              false, &message, day);
    ASSERT_GT(second, 0) << message.toStdString();
    EXPECT_EQ(ExecScalar("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ?", {second}).toString(),
              QStringLiteral("CN-%1-00002").arg(day.year()));
    EXPECT_EQ(ExecScalar("SELECT CreditDate FROM tbl_CreditNote WHERE CreditNoteID = ?", {second}).toDate(), day);
    EXPECT_EQ(TotalOf(second), "90.00");
    EXPECT_EQ(OnHand(soap), Q("49"));
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT CreditNoteNo) FROM tbl_CreditNote WHERE TenantID = ?", {tenant}), 2);
    const auto left = mdlSalesCreditNote::CreditableLines(invoice, nullptr);
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->size(), 1);
    EXPECT_EQ(left->first().invoiceLineId, riceLine);
}

// A taxed invoice with an invoice discount credited in parts: each note credits what its
// units were paid, to the cent, and takes back its share of every head the invoice posted;
// once all is credited every head of the invoice is back to zero and the customer owes nothing.
TEST_F(CreditNoteTest, AnInvoiceCreditedInPartsLeavesEveryHeadItPostedAtZero)
{
    const int taxed = AddProduct("TAXED", "10", "50", "7", "16");
    Exec("INSERT INTO tbl_InvoiceDiscountRule (TenantID, RuleName, DiscountType, DiscountValue, AppliesTo) "
         "VALUES (?, 'Bulk', 'FIXED', 2, 'SALES')",
         {tenant});
    // 3 x 10 + 16 % = 34.80 and 30 of RICE, less 2.00 spread by amount: 1.07 and 0.93.
    const int sale = Save(Document({Line(taxed, "3", "10", "0", "16"), Line(rice, "1", "30")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(sale));
    const auto lineOf = [&](int lineNumber) {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {sale, lineNumber});
    };
    QList<int> documents;
    const auto balance = [&](int head) {
        Currency total;
        for (const auto& row : Lines(QStringLiteral("SALESINVOICE"), sale))
            total += row.head == head ? row.debit - row.credit : Currency();
        for (const int note : documents)
            for (const auto& row : Lines(QStringLiteral("CREDIT_NOTE"), note))
                total += row.head == head ? row.debit - row.credit : Currency();
        return total.ToString(2);
    };
    const int salesHead = mdlInventoryAccounts::GetSalesAccountID();
    const int taxHead = mdlInventoryAccounts::GetSalesTaxAccountID();
    const int discountHead = mdlInventoryAccounts::GetDiscountAllowedAccountID();
    const int customerHead = mdlInventoryAccounts::GetCustomerAccountID(customer);
    EXPECT_EQ(balance(salesHead), "-60.00");
    EXPECT_EQ(balance(taxHead), "-4.80");
    EXPECT_EQ(balance(discountHead), "2.00");
    EXPECT_EQ(balance(customerHead), "62.80");
    const struct {
        int lineNumber;
        const char* total;
        const char* sales;
        const char* tax;
        const char* discount;
        const char* customer;
    } steps[] = {
        // Each TAXED takes back its own 1.60 of tax and its third of the 1.07 of discount it carried.
        {1, "11.24", "-50.00", "-3.20", "1.64", "51.56"},
        {1, "11.24", "-40.01", "-1.60", "1.29", "40.32"},
        {1, "11.25", "-30.00", "0.00", "0.93", "29.07"}, // the last TAXED takes what is left of its 33.73
        {2, "29.07", "0.00", "0.00", "0.00", "0.00"},    // RICE: no tax, its 0.93 of discount
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.customer);
        int note = 0;
        const auto credit = [&] {
            note = CreateLinkedCreditNote(sale, QStringLiteral("%1|1").arg(lineOf(step.lineNumber)),
                                          QStringLiteral("damaged"), false, &message);
            return note > 0;
        };
        if (&step == &steps[1]) // a fault anywhere leaves no note, stock or ledger row behind
            FailEachStatementInTurn(credit, &CreditNoteTest::Snapshot, 80);
        else
            credit();
        ASSERT_GT(note, 0) << message.toStdString();
        documents << note;
        EXPECT_EQ(TotalOf(note), QString::fromLatin1(step.total));
        Currency imbalance;
        for (const auto& row : Lines(QStringLiteral("CREDIT_NOTE"), note))
            imbalance += row.debit - row.credit;
        EXPECT_EQ(imbalance, Currency());
        EXPECT_EQ(balance(salesHead), QString::fromLatin1(step.sales));
        EXPECT_EQ(balance(taxHead), QString::fromLatin1(step.tax));
        EXPECT_EQ(balance(discountHead), QString::fromLatin1(step.discount));
        EXPECT_EQ(balance(customerHead), QString::fromLatin1(step.customer));
    }
    EXPECT_TRUE(mdlSalesCreditNote::CreditableLines(sale, nullptr)->isEmpty());
}

// Taxed lamps and fans beside exempt books: a note's tax is its own lines' tax, stored on it
// (SubTotal the rest) and posted back to the tax head, an exempt line's none.
TEST_F(CreditNoteTest, ANoteTakesBackItsOwnLinesTaxAndStoresIt)
{
    const int lamp = AddProduct("LAMP", "13", "50", "6", "20");
    const int fan = AddProduct("FAN", "10.25", "50", "6", "20");
    const int book = AddProduct("BOOK", "9.50", "50", "5");
    // Tax 4 x 2.60 + 2.05 = 12.45; the books 19.00 carry none.
    const int sale = Save(Document({Line(lamp, "4", "13", "0", "20"), Line(fan, "1", "10.25", "0", "20"),
                                    Line(book, "2", "9.50")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(sale));
    const auto lineOf = [&](int lineNumber) {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {sale, lineNumber});
    };
    const int taxHead = mdlInventoryAccounts::GetSalesTaxAccountID();
    const int salesHead = mdlInventoryAccounts::GetSalesAccountID();
    Currency taxBack;
    const struct {
        const char* what;
        QString selection;
        const char* total;
        const char* tax;
        const char* sales; // debited back to sales
    } notes[] = {
        {"the two books", QStringLiteral("%1|2").arg(lineOf(3)), "19.00", "0.00", "19.00"},
        {"one lamp", QStringLiteral("%1|1").arg(lineOf(1)), "15.60", "2.60", "13.00"},
        {"the other lamps and the fan", QStringLiteral("%1|3,%2|1").arg(lineOf(1)).arg(lineOf(2)), "59.10", "9.85",
         "49.25"},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.what);
        const int note = CreateLinkedCreditNote(sale, n.selection, QStringLiteral("returned"), false, &message);
        ASSERT_GT(note, 0) << message.toStdString();
        auto rs = gConn.Query("SELECT SubTotal, TaxAmount, Total FROM tbl_CreditNote WHERE CreditNoteID = ?", {note});
        ASSERT_TRUE(rs && !rs->Eof());
        EXPECT_EQ(rs->Money("Total").ToString(2), QString::fromLatin1(n.total));
        EXPECT_EQ(rs->Money("TaxAmount").ToString(2), QString::fromLatin1(n.tax));
        EXPECT_EQ(rs->Money("SubTotal") + rs->Money("TaxAmount"), rs->Money("Total"));
        Currency tax, sales;
        for (const auto& row : Lines(QStringLiteral("CREDIT_NOTE"), note)) {
            tax += row.head == taxHead ? row.debit - row.credit : Currency();
            sales += row.head == salesHead ? row.debit - row.credit : Currency();
        }
        EXPECT_EQ(tax.ToString(2), QString::fromLatin1(n.tax));
        EXPECT_EQ(sales.ToString(2), QString::fromLatin1(n.sales));
        taxBack += tax;
    }
    EXPECT_EQ(taxBack, Q("12.45")); // all the invoice's tax, no more
}

// Lamps, fans at 10 % off, exempt books and a heater: each note debits sales with what its
// lines were sold at, credits discount with their own discount and takes back their tax, each
// from the head the invoice's own rows put it on; an invoice stored with its tax on "Tax
// Payable" and its sales on another head (before today's heads) is taken back from those.
TEST_F(CreditNoteTest, ANoteTakesBackItsOwnLinesDiscountFromTheHeadsItsInvoicePostedTo)
{
    const int lamp = AddProduct("LAMP", "13", "50", "6", "20");
    const int fan = AddProduct("FAN", "10.25", "50", "6", "20");
    const int book = AddProduct("BOOK", "9.50", "50", "5");
    const int heater = AddProduct("HEATER", "15", "50", "8", "20");
    const int taxHead = mdlInventoryAccounts::GetSalesTaxAccountID();
    const int salesHead = mdlInventoryAccounts::GetSalesAccountID();
    const int discountHead = mdlInventoryAccounts::GetDiscountAllowedAccountID();
    const int liabilities = Count("SELECT AccountGroupID FROM tbl_AccountHead WHERE AccountHeadID = ?", {taxHead});
    const int earlierTax = HeadId("Tax Payable") > 0 ? HeadId("Tax Payable") : AddHead("Tax Payable", liabilities);
    const int earlierSales =
        AddHead("Sales - Earlier", Count("SELECT AccountGroupID FROM tbl_AccountHead WHERE AccountHeadID = ?", {salesHead}));
    ASSERT_NE(mdlInventoryAccounts::GetSalesAccountID(), earlierSales);
    const struct {
        const char* what;
        bool stored; // the invoice's sales and tax rows on the earlier heads
    } invoices[] = {{"today's invoice", false}, {"an invoice stored on the earlier heads", true}};
    for (const auto& inv : invoices) {
        SCOPED_TRACE(inv.what);
        // 26.00 + 5.20 tax; 20.50 less 2.05 + 3.69 tax; 19.00 exempt; 15.00 + 3.00 tax: 90.34.
        const int sale = Save(Document({Line(lamp, "2", "13", "0", "20"), Line(fan, "2", "10.25", "10", "20"),
                                        Line(book, "2", "9.50"), Line(heater, "1", "15", "0", "20")}));
        ASSERT_TRUE(mdlSales::PostSalesInvoice(sale));
        const int soldTo = inv.stored ? earlierSales : salesHead;
        const int taxTo = inv.stored ? earlierTax : taxHead;
        if (inv.stored) {
            Exec("UPDATE tbl_Ledger SET AccountHeadID = ? WHERE RefType = 'SALESINVOICE' AND RefID = ? AND AccountHeadID = ?",
                 {earlierTax, sale, taxHead});
            Exec("UPDATE tbl_Ledger SET AccountHeadID = ? WHERE RefType = 'SALESINVOICE' AND RefID = ? AND AccountHeadID = ?",
                 {earlierSales, sale, salesHead});
        }
        const auto lineOf = [&](int lineNumber) {
            return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                         {sale, lineNumber});
        };
        QList<int> notes;
        // Each head's balance over the invoice and its notes.
        const auto balance = [&](int head) {
            Currency total;
            for (const auto& row : Lines(QStringLiteral("SALESINVOICE"), sale))
                total += row.head == head ? row.debit - row.credit : Currency();
            for (const int note : notes)
                for (const auto& row : Lines(QStringLiteral("CREDIT_NOTE"), note))
                    total += row.head == head ? row.debit - row.credit : Currency();
            return total.ToString(2);
        };
        const struct {
            const char* what;
            QString selection;
            const char* total;
            const char* sales, *tax, *discount; // each head's balance after the note
        } steps[] = {
            {"the two books", QStringLiteral("%1|2").arg(lineOf(3)), "19.00", "-61.50", "-11.89", "2.05"},
            {"the fans and the heater", QStringLiteral("%1|2,%2|1").arg(lineOf(2)).arg(lineOf(4)), "40.14", "-26.00",
             "-5.20", "0.00"},
            {"one lamp", QStringLiteral("%1|1").arg(lineOf(1)), "15.60", "-13.00", "-2.60", "0.00"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            const int note = CreateLinkedCreditNote(sale, step.selection, QStringLiteral("returned"), false, &message);
            ASSERT_GT(note, 0) << message.toStdString();
            notes << note;
            EXPECT_EQ(TotalOf(note), QString::fromLatin1(step.total));
            EXPECT_EQ(balance(soldTo), QString::fromLatin1(step.sales));
            EXPECT_EQ(balance(taxTo), QString::fromLatin1(step.tax));
            EXPECT_EQ(balance(discountHead), QString::fromLatin1(step.discount));
            if (inv.stored) { // nothing of the stored invoice comes off today's heads
                for (const int head : {salesHead, taxHead})
                    EXPECT_EQ(balance(head), "0.00");
            }
        }
    }
}

// What a desk of the previous release writes for a note: its header with TaxAmount 0, its
// line, then its rows as it shared the invoice's heads (each head with its debit and credit).
struct OlderRow {
    int head = 0;
    const char* debit = "0";
    const char* credit = "0";
};
bool IssueAsOf5_25_7(int invoice, int customer, int line, int product, const char* quantity, const char* value,
                     const QList<OlderRow>& rows, QString* error)
{
    const QString now = db::NowText();
    const QVariant total = QVariant::fromValue(Currency::FromString(QString::fromLatin1(value)));
    db::Transaction tx(gConn);
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, InvoiceID, OriginalInvoiceID, "
                       "CustomerID, CustomerPartyID, CreditDate, IssueDate, Status, SubTotal, TaxAmount, Total, Amount, "
                       "AmountUsed, UsedAmount, BalanceAmount, IsGoodwill, RefundedToStock, Reason, ReasonCode, "
                       "NotesDescription, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ISSUED', ?, 0, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, QStringLiteral("CN-OLD"), invoice, invoice, customer, customer, now, now, total, total,
         total, total, 0, 0, QStringLiteral("returned"), QStringLiteral("returned"), QStringLiteral("Linked CN"), gUserID,
         now},
        QStringLiteral("CreditNoteID"), error));
    bool ok = id > 0
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, InvoiceLineID, "
                                        "ProductID, Quantity, UnitPrice, LineAmount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {id, 1, line, product, QVariant::fromValue(Currency::FromString(QString::fromLatin1(quantity))),
                          total, total},
                         error);
    QList<OlderRow> all = rows;
    all.append({mdlInventoryAccounts::GetCustomerAccountID(customer), "0", value});
    for (const OlderRow& row : all)
        ok = ok
            && gConn.Execute(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, "
                                            "AccountHeadID, PartyID, Debit, Credit, RefType, RefNo, RefID, Description, "
                                            "Narration, AddedBy) VALUES (?, ?, ?, ?, ?, NULL, ?, ?, 'CREDIT_NOTE', NULL, ?, "
                                            "'Credit Note CN-OLD', 'Credit Note CN-OLD', ?)"),
                             {gTenantID, gBranchID, now.left(10), now, row.head,
                              QVariant::fromValue(Currency::FromString(QString::fromLatin1(row.debit))),
                              QVariant::fromValue(Currency::FromString(QString::fromLatin1(row.credit))), id, gUserID},
                             error);
    return ok && tx.Commit();
}

// A desk of an earlier release takes back a share of the invoice's tax and stores none, and shares
// the invoice's other heads out by its total: where that would take back tax the note's lines do
// not carry (or not theirs), a discount they did not carry or from another head than the invoice's,
// the database refuses it naming the release, and nothing of it stays; a note of an undiscounted
// invoice on today's heads taking back no tax goes through.
TEST_F(CreditNoteTest, APreviousReleasesNoteTakingBackTaxIsRefusedNamingTheRelease)
{
    const int lamp = AddProduct("LAMP", "13", "50", "6", "20");
    const int book = AddProduct("BOOK", "9.50", "50", "5");
    const int sale = Save(Document({Line(lamp, "4", "13", "0", "20"), Line(book, "2", "9.50")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(sale));
    const int plain = Save(Document({Line(rice, "2", "30")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(plain));
    const auto lineOf = [](int invoiceId, int lineNumber) {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {invoiceId, lineNumber});
    };
    const int taxHead = mdlInventoryAccounts::GetSalesTaxAccountID();
    const int salesHead = mdlInventoryAccounts::GetSalesAccountID();
    const int discountHead = mdlInventoryAccounts::GetDiscountAllowedAccountID();
    const QString taxRefusal = mdlTaxTakenBackRows::CreditNoteRefusal();
    const QString sharesRefusal = mdlTaxTakenBackRows::CreditNoteSharesRefusal();
    const struct {
        const char* what;
        int invoice;
        int line;
        int product;
        const char* quantity;
        const char* value;
        QList<OlderRow> rows;
        QString refusal; // empty: it goes through
        QString release;
    } notes[] = {
        // The invoice's 10.40 of tax over its 81.40: the books' 19.00 took back 2.43 of it.
        {"the exempt books", sale, lineOf(sale, 2), book, "2", "19.00", {{salesHead, "16.57"}, {taxHead, "2.43"}},
         taxRefusal, kAppVersion},
        {"a taxed lamp", sale, lineOf(sale, 1), lamp, "1", "15.60", {{salesHead, "13.61"}, {taxHead, "1.99"}}, taxRefusal,
         kAppVersion},
        // The invoice's 30 of discount over its 330: the rice's 30 took back 2.73 of it.
        {"rice of a discounted invoice", invoice, riceLine, rice, "1", "30.00",
         {{salesHead, "32.73"}, {discountHead, "0", "2.73"}}, sharesRefusal, kAppVersion},
        {"rice of an undiscounted invoice", plain, lineOf(plain, 1), rice, "1", "30.00", {{salesHead, "30.00"}}, {}, {}},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.what);
        const QString before = Snapshot() + SnapshotOf({"SELECT COUNT(*) FROM tbl_Ledger"});
        QString error;
        const int customer = Count("SELECT CustomerID FROM tbl_SalesInvoice WHERE InvoiceID = ?", {n.invoice});
        EXPECT_EQ(IssueAsOf5_25_7(n.invoice, customer, n.line, n.product, n.quantity, n.value, n.rows, &error),
                  n.refusal.isEmpty());
        if (n.refusal.isEmpty())
            continue;
        EXPECT_TRUE(error.contains(n.refusal)) << error.toStdString();
        EXPECT_TRUE(error.contains(n.release)) << error.toStdString();
        EXPECT_EQ(Snapshot() + SnapshotOf({"SELECT COUNT(*) FROM tbl_Ledger"}), before);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-OLD'"), 1);
    // Today's desk takes back each note's own tax alongside.
    ASSERT_GT(CreateLinkedCreditNote(sale, QStringLiteral("%1|2").arg(lineOf(sale, 2)), QStringLiteral("returned"), false,
                                     &message),
              0)
        << message.toStdString();
    ASSERT_GT(CreateLinkedCreditNote(sale, QStringLiteral("%1|1").arg(lineOf(sale, 1)), QStringLiteral("returned"), false,
                                     &message),
              0)
        << message.toStdString();
}

TEST_F(CreditNoteTest, RefusalsWriteNothing)
{
    const int draft = Save(Document({Line(soap, "1", "100")}));
    const int otherInvoice = Save(Document({Line(rice, "1", "30")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(otherInvoice));
    const int foreignLine = Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {otherInvoice});
    const int foreign = AddParty(QStringLiteral("ELSEWHERE"), 0, AddTenant("OTHER"));
    const QString before = Snapshot();
    const struct {
        const char* what;
        std::function<int(QString*)> issue;
        QString expected;
    } cases[] = {
        {"blank reason", [&](QString* m) { return CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(soapLine), "  ", true, m); },
         "Reason required."},
        {"no lines", [&](QString* m) { return CreateLinkedCreditNote(invoice, " ", "x", true, m); }, "No lines selected."},
        {"no invoice", [&](QString* m) { return CreateLinkedCreditNote(0, "1|1", "x", true, m); }, "Original invoice required."},
        {"unknown invoice", [&](QString* m) { return CreateLinkedCreditNote(999999, "1|1", "x", true, m); },
         "Original invoice not found."},
        {"a draft", [&](QString* m) { return CreateLinkedCreditNote(draft, "1|1", "x", true, m); },
         "Only a posted tax invoice can be credited."},
        {"beyond the invoiced", [&](QString* m) {
             return CreateLinkedCreditNote(invoice, QStringLiteral("%1|2,%1|2").arg(soapLine), "x", true, m); },
         QStringLiteral("Invoice line %1 has only 1.00 left to credit.").arg(soapLine)},
        {"another invoice's line", [&](QString* m) {
             return CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(foreignLine), "x", true, m); },
         "Total is zero. Check selection."},
        {"a negative quantity", [&](QString* m) {
             return CreateLinkedCreditNote(invoice, QStringLiteral("%1|-1").arg(soapLine), "x", true, m); },
         "A quantity to credit cannot be negative."},
        {"no customer", [&](QString* m) { return CreateGoodwillCreditNote(0, Q("-5"), "x", m); }, "Customer required."},
        {"another tenant's customer", [&](QString* m) { return CreateGoodwillCreditNote(foreign, Q("5"), "x", m); },
         "Customer required."},
        {"nothing", [&](QString* m) { return CreateGoodwillCreditNote(customer, Q("0"), "x", m); },
         "Amount must be positive."},
        {"blank goodwill reason", [&](QString* m) { return CreateGoodwillCreditNote(customer, Q("5"), "", m); },
         "Reason required."},
    };
    for (const auto& c : cases) {
        QString m = QStringLiteral("stale");
        EXPECT_EQ(c.issue(&m), 0) << c.what;
        EXPECT_EQ(m, c.expected) << c.what;
    }
    EXPECT_EQ(Snapshot(), before);
    // Earlier credits count: 2 of the 3 SOAP credited leave 1.
    EXPECT_GT(Linked(QStringLiteral("%1|2").arg(soapLine)), 0);
    QString m;
    EXPECT_EQ(CreateLinkedCreditNote(invoice, QStringLiteral("%1|2").arg(soapLine), "x", true, &m), 0);
    EXPECT_EQ(m, QStringLiteral("Invoice line %1 has only 1.00 left to credit.").arg(soapLine));
    RevokeAll();
    EXPECT_EQ(CreateGoodwillCreditNote(customer, Q("5"), "x", &m), 0);
    EXPECT_EQ(m, mdlPermission::RefusedWithRight("No permission", "CREDITNOTE_ADD"));
}

// Crediting an invoice takes back a posted sale: the step of one who may post it, or the
// manager's to approve.
TEST_F(CreditNoteTest, ACreditNoteNeedsTheInvoicesPostingRightOrTheManagersApproval)
{
    const struct {
        QStringList rights;
        bool issued;
    } cases[] = {
        {{"CREDITNOTE_ADD"}, false},
        {{"CREDITNOTE_ADD", "SALESINVOICE_POST"}, true},
        {{"CREDITNOTE_ADD", "CREDITNOTE_APPROVE"}, true},
    };
    for (const auto& c : cases) {
        RevokeAll();
        Grant(c.rights);
        QString m;
        const int note = CreateLinkedCreditNote(invoice, QStringLiteral("%1|1").arg(riceLine), "returned", false, &m);
        EXPECT_EQ(note > 0, c.issued) << c.rights.join(u' ').toStdString();
        if (!c.issued) {
            EXPECT_EQ(m, mdlPermission::MissingRightAndWhoMay(
                             "A credit note of an invoice you may not post (SALESINVOICE_POST)", "CREDITNOTE_APPROVE"));
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote"), 2);
}

TEST_F(CreditNoteTest, AGoodwillMemoIsAnAmountForTheCustomerWithoutStock)
{
    const int note = CreateGoodwillCreditNote(customer, Q("45.5"), QStringLiteral("late delivery"), &message);
    ASSERT_GT(note, 0) << message.toStdString();
    auto rs = gConn.Query("SELECT * FROM tbl_CreditNote WHERE CreditNoteID = ?", {note});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("CreditNoteNo"), QStringLiteral("GW-%1-00001").arg(QDate::currentDate().year()));
    EXPECT_EQ(rs->Money("Total"), Q("45.5"));
    EXPECT_EQ(rs->Int("IsGoodwill"), 1);
    EXPECT_EQ(rs->Int("RefundedToStock"), 0);
    EXPECT_TRUE(rs->IsNull("InvoiceID"));
    EXPECT_EQ(rs->Text("Reason"), "late delivery");
    EXPECT_EQ(LedgerBalance(QStringLiteral("CREDIT_NOTE"), note), Q("0"));
    EXPECT_EQ(Lines(QStringLiteral("CREDIT_NOTE"), note).size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNoteLine WHERE CreditNoteID = ?", {note}), 0);
}

TEST_F(CreditNoteTest, AFaultAtAnyStatementOfAnIssueLeavesNothing)
{
    const QString before = Snapshot();
    EXPECT_GT(FailEveryStatement([&] { return Linked(QStringLiteral("%1|2,%2|1").arg(soapLine).arg(riceLine)) > 0; }), 8);
    EXPECT_GT(FailEveryStatement([&] { return CreateGoodwillCreditNote(customer, Q("5"), "x", &message) > 0; }), 4);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CreditNoteTest, CreditedGoodsComeBackAtTheirIssueCostAndTheInvoiceIsThenNotVoided)
{
    const auto stock = [&] {
        auto rs = gConn.Query("SELECT SUM(QuantityOnHand) AS Q, MAX(CostPrice) AS C, SUM(StockValue) AS V "
                              "FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?",
                              {tenant, soap});
        return rs->Money("Q").ToString(0) + " @ " + rs->Money("C").ToString(4) + " = " + rs->Money("V").ToString(2);
    };
    // 3 SOAP left at 40; a later receipt at 60 lifts the stock's average to 50.
    EXPECT_EQ(stock(), "47 @ 40.0000 = 1880.00");
    ASSERT_TRUE(mdlInventory::StockIn(soap, Units(47), Q("60"), QStringLiteral("OPENING"), 0, {}, branch));
    EXPECT_EQ(stock(), "94 @ 50.0000 = 4700.00");
    const Currency sales = LedgerBalance(QStringLiteral("SALESINVOICE"), invoice);
    const Currency cogs = LedgerBalance(QStringLiteral("SALESINVOICE_COGS"), invoice);

    // One SOAP credited back re-enters at the 40 it left at, not at its price of 100.
    const int note = Linked(QStringLiteral("%1|1").arg(soapLine));
    ASSERT_GT(note, 0) << message.toStdString();
    EXPECT_EQ(stock(), "95 @ 49.8947 = 4740.00");
    // The customer, and the sales and discount heads the invoice posted.
    EXPECT_EQ(Lines(QStringLiteral("CREDIT_NOTE"), note).size(), 3);
    EXPECT_EQ(LedgerBalance(QStringLiteral("CREDIT_NOTE"), note), Q("0"));

    // The void would return all 3 on top of the one credited and leave the credit standing.
    const QString before = Snapshot();
    msgs.Clear();
    EXPECT_FALSE(mdlSales::VoidSalesInvoice(invoice, QStringLiteral("wrong customer")));
    EXPECT_EQ(msgs.texts, QStringList{"Cancel its credit notes first"});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_GT(FailEveryStatement([&] { return mdlSales::VoidSalesInvoice(invoice, QStringLiteral("r")); }), 2);
    EXPECT_EQ(StatusOf(invoice), "POSTED");
    EXPECT_EQ(stock(), "95 @ 49.8947 = 4740.00");
    EXPECT_EQ(LedgerBalance(QStringLiteral("SALESINVOICE"), invoice), sales);
    EXPECT_EQ(LedgerBalance(QStringLiteral("SALESINVOICE_COGS"), invoice), cogs);

    // A ticket refund's note carries an invoice id but no lines: it does not stand against a
    // sales invoice of that id, which voids as before, its goods back at their issue cost.
    const int other = Save(Document({Line(soap, "2", "100")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(other));
    Exec("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, InvoiceID, Total, Status) "
         "VALUES (?, ?, 'TCN-1', ?, 50, 'ACTIVE')",
         {tenant, branch, other});
    EXPECT_EQ(stock(), "93 @ 49.8947 = 4640.21");
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(other, QStringLiteral("wrong customer")));
    EXPECT_EQ(StatusOf(other), "VOID");
    EXPECT_EQ(stock(), "95 @ 49.8947 = 4740.00");
    EXPECT_TRUE(Lines(QStringLiteral("SALESINVOICE"), other).isEmpty());
}

TEST_F(CreditNoteTest, TheEntryScreenConfirmsTheCreditedFigureAndIssues)
{
    Grant({QStringLiteral("SALESINVOICE_EDIT")});
    ASSERT_NE(OpenMenuRow("SALES_CREDITNOTE_ENTRY"), nullptr);
    EXPECT_EQ(form->windowTitle(), "Credit Note Entry");
    ExpectTidyLayout(form);
    listName = "lvLines";
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(), "Reason required.");
    Type("txtReason", QStringLiteral("damaged"));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(), "Load an invoice first.");
    Type("txtInvoiceNo", QStringLiteral("NOPE"));
    Click("cmdLoadInvoice");
    EXPECT_EQ(msgs.texts.last(), "Invoice not found.");
    Type("txtInvoiceNo", mdlSales::ReadDocument(invoice)->number);
    Click("cmdLoadInvoice");
    EXPECT_EQ(msgs.texts.last(), "2 lines loaded. Remove any not being credited.");
    // The invoice's lines were paid 270 (3 SOAP at 100 less 10 %) and 60 (2 RICE).
    EXPECT_EQ(Control<QLabel>("lblTotalVal")->text(), "330.00");
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "90.00");
    List()->setCurrentItem(List()->topLevelItem(1));
    Click("cmdRemoveLine");
    EXPECT_EQ(Control<QLabel>("lblTotalVal")->text(), "270.00");
    msgs.answers = {MsgResult::Yes};
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.at(msgs.texts.size() - 2), "Issue credit note of 270.00?\nStock will be returned to inventory.");
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Credit note CN-%1-00001 issued.").arg(QDate::currentDate().year()));
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(Total) FROM tbl_CreditNote"))), Q("270"));
    EXPECT_EQ(Control<QLineEdit>("txtReason")->text(), "");

    Control<QRadioButton>("optGoodwill")->setChecked(true);
    EXPECT_FALSE(Control<QCheckBox>("chkReturnToStock")->isChecked());
    Type("txtReason", QStringLiteral("sorry"));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(), "Pick customer.");
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    FakePartySearch::chosenName = QStringLiteral("ACME TRADERS");
    Click("cmdPickCustomer");
    FakePartySearch::Restore(previous);
    Type("txtGoodwillAmount", QStringLiteral("abc"));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(),
              "The amount \"abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50.");
    Type("txtGoodwillAmount", QStringLiteral("12.505"));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(),
              "The amount 12.505 has more decimals than money keeps (2). Type it to the cent, as in 12.51.");
    Type("txtGoodwillAmount", QStringLiteral(""));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.last(), "Enter amount.");
    Type("txtGoodwillAmount", QStringLiteral("1,250"));
    msgs.answers = {MsgResult::Yes};
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts.at(msgs.texts.size() - 2), "Issue goodwill credit memo of 1,250.00?");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote WHERE IsGoodwill = 1 AND Total = 1250"), 1);
}

} // namespace credit_notes_test
