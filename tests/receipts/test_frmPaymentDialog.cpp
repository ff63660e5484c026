/*
 * Drives the payment dialog through its own widgets, as a user would, and checks the message
 * boxes, the grid, the totals and the rows written to the tables. Each test fills the dialog's
 * public fields and shows it, puts lines on the grid with Add, then clicks the confirm button, and
 * only then are receipts or payments recorded. The `dialog` member is shared by the helpers, so
 * one must be shown before Get, Text, Add or Column is used. Messages pile up in `msgs`, so a test
 * that compares the whole list clears it between steps.
 */
#include "ReceiptsFixture.h"
#include "KeptBoxes.h"
#include "core/db/mdlDB.h"
#include "receipts/forms/frmPaymentDialog.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

class PaymentDialogTest : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        Grant({"RECEIPT_ADD", "PAYMENT_ADD"});
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture is torn down; left to the member's destructor,
        // it would outlive TearDown.
        dialog.reset();
        ReceiptsTest::TearDown();
    }
    // Amounts are whole units, so 2000 shows as 2,000.00. A second call replaces the dialog, and
    // with it the lines on its grid and its session total. No document date is set here; a test
    // that needs one fills the fields itself.
    frmPaymentDialog* Show(const char* docType, qint64 due, qint64 paid)
    {
        dialog = std::make_unique<frmPaymentDialog>();
        dialog->mDocType = QString::fromLatin1(docType);
        dialog->mDocID = 501;
        dialog->mPartyID = party;
        dialog->mTotalDue = Currency::FromUnits(due);
        dialog->mAlreadyPaid = Currency::FromUnits(paid);
        // Shown last, so the dialog opens with its document and amounts already in place.
        dialog->show();
        return dialog.get();
    }
    template <typename T>
    T* Get(const char* name) const
    {
        // The search matches both the widget's type and its object name, so a right name with the
        // wrong type also finds nothing. EXPECT does not end the test: the name is reported and
        // the null goes back to the caller.
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* label) const { return Get<QLabel>(label)->text(); }
    void Add(const QString& method, const QString& amount, const QString& reference = {}, const QString& remarks = {})
    {
        auto* methods = Get<QComboBox>("cboMethod");
        // The whole item text must match, with both spaces before the bracket, as in "CASH
        // [CASH]".
        const int index = methods->findText(method);
        // ASSERT leaves only this helper, so the calling test goes on without the line.
        ASSERT_GE(index, 0) << method.toStdString();
        methods->setCurrentIndex(index);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand for the dialog to react as to a real pick.
        emit methods->activated(index);
        // All three fields are written on each call, empty ones too, so nothing typed for an
        // earlier line is carried into this one.
        Get<QLineEdit>("txtAmount")->setText(amount);
        Get<QLineEdit>("txtRefNumber")->setText(reference);
        Get<QLineEdit>("txtRemarks")->setText(remarks);
        Get<QPushButton>("cmdAddLine")->click();
    }
    // Texts of one grid column from top to bottom. Each row must have an item in that column, even
    // an empty one, since the item is read without a check.
    QStringList Column(int column) const
    {
        auto* lines = Get<QTableWidget>("lvLines");
        QStringList texts;
        for (int r = 0; r < lines->rowCount(); ++r)
            texts << lines->item(r, column)->text();
        return texts;
    }

    std::unique_ptr<frmPaymentDialog> dialog;
};

TEST_F(PaymentDialogTest, TitlesAndTheDefaultMethodsOfATenantWithoutAny)
{
    // Removed before the dialog opens, since opening it is what gives the tenant its default
    // methods.
    Exec("DELETE FROM tbl_PaymentMethod WHERE TenantID = ?", {tenant});
    Show("sales_invoice", 0, 0);
    EXPECT_EQ(dialog->windowTitle(), "Payment");
    EXPECT_EQ(Text("lblTitle"), "Receive Payment - Sales Invoice");
    auto* methods = Get<QComboBox>("cboMethod");
    QStringList items;
    for (int i = 0; i < methods->count(); ++i)
        items << methods->itemText(i);
    EXPECT_EQ(items, (QStringList{"Bank Transfer  [BANK]", "Card  [CARD]", "Cash  [CASH]", "Cheque  [CHEQUE]"}));
    EXPECT_EQ(methods->currentIndex(), 0);
    EXPECT_EQ(Text("lblRef"), "Txn Ref:");
    EXPECT_EQ(Text("lblHint"), "Bank Transfer: enter the transaction reference number in the Reference field.");

    // The type picks the title whatever its case: "pos" here and "sales_invoice" above are both
    // recognised. GRN has no title of its own and falls back to the plain "Payment".
    const struct {
        const char* docType;
        const char* title;
    } titles[] = {{"pos", "POS Payment"}, {"PURCHASE_ORDER", "Make Payment - Purchase Order"}, {"GRN", "Payment"}};
    for (const auto& t : titles) {
        Show(t.docType, 0, 0);
        EXPECT_EQ(Text("lblTitle"), t.title);
    }
    // Four openings in this test and still four rows: the defaults are added once, not at each
    // opening.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ?", {tenant}), 4);
}

TEST_F(PaymentDialogTest, EachLineOfASaleBecomesANumberedReceiptPostedToItsMethod)
{
    Show("SALES_INVOICE", 2000, 100);
    Add("CASH  [CASH]", "");
    EXPECT_EQ(msgs.texts, QStringList{"Enter a valid amount"});
    msgs.Clear();
    // A comma must separate thousands, so "12,50" is refused rather than read as 12.50 or 1250.
    Add("CASH  [CASH]", "12,50");
    EXPECT_EQ(msgs.texts, QStringList{"The amount \"12,50\" has a comma that does not separate thousands. Type a "
                                      "point before the decimals, as in 2.5 or 1,250.50."});
    msgs.Clear();
    Add("CASH  [CASH]", "50.005");
    EXPECT_EQ(msgs.texts, QStringList{"The amount 50.005 has more decimals than money keeps (2). Type it to the cent, "
                                      "as in 50.01."});
    msgs.Clear();
    Add("CASH  [CASH]", "1,250.00");
    // Set up before Add, because the click inside Add opens the cheque's details dialog and this
    // handler has to fill and accept it.
    WhenDialogOpens([](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtChequeNo"))->setText(QStringLiteral("C-9"));
        auto* banks = d->findChild<QComboBox*>(QStringLiteral("cmbBank"));
        banks->setCurrentIndex(banks->findText(QStringLiteral("MAIN BANK")));
        d->findChild<QLineEdit*>(QStringLiteral("txtRemarks"))->setText(QStringLiteral("dated"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Add("CHEQUE  [CHEQUE]", "300");
    WhenDialogOpens([](QDialog* d) {
        auto* types = d->findChild<QComboBox*>(QStringLiteral("cmbCardType"));
        types->setCurrentIndex(types->findText(QStringLiteral("DEBIT")));
        d->findChild<QLineEdit*>(QStringLiteral("txtCardNo"))->setText(QStringLiteral("4111111111111234"));
        d->findChild<QLineEdit*>(QStringLiteral("txtApprovalNo"))->setText(QStringLiteral("AP1"));
        auto* banks = d->findChild<QComboBox*>(QStringLiteral("cmbBank"));
        banks->setCurrentIndex(banks->findText(QStringLiteral("MAIN BANK")));
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Add("VISA TERMINAL  [CARD]", "350");
    // No message since the last Clear means all three lines were accepted.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
    EXPECT_EQ(Column(2), (QStringList{"1,250.00", "300.00", "350.00"}));
    EXPECT_EQ(Column(3), (QStringList{"", "C-9", ""}));
    // Of the card number only the last four digits reach the grid: 4111111111111234 becomes
    // Card:1234, followed by the approval number.
    EXPECT_EQ(Column(6), (QStringList{"", "", "Card:1234 Apv:AP1"}));
    EXPECT_EQ(Column(7), (QStringList{"", "dated", ""}));
    // The total includes what was paid before: 100 + 1,250 + 300 + 350 = 2,000, which leaves
    // nothing of the 2,000 due.
    EXPECT_EQ(Text("lblPaid"), "2,000.00");
    EXPECT_EQ(Text("lblBalance"), "0.00");

    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_EQ(msgs.texts, QStringList{"3 payment line(s) recorded."});
    EXPECT_TRUE(dialog->mConfirmed);
    // The session total leaves out the earlier 100, so it is 1,900 and not the 2,000 shown on the
    // label.
    EXPECT_EQ(dialog->mPaidThisSession, Currency::FromUnits(1900));
    EXPECT_FALSE(dialog->isVisible());

    auto rs = gConn.Query(QStringLiteral("SELECT ReceiptID, ReceiptNo, ReferenceType, ReferenceID, TotalAmount FROM tbl_Receipt "
                                         "WHERE TenantID = ? ORDER BY ReceiptID"),
                          {tenant});
    // Exactly three rows are required before the loop, which indexes the two arrays of three below
    // by row.
    ASSERT_TRUE(rs && rs->RecordCount() == 3);
    // In the order the lines were added; the query sorts by ReceiptID, so receipt i belongs to
    // line i.
    const int heads[] = {cashHead, chequeHead, cardHead};
    const char* amounts[] = {"1250.00", "300.00", "350.00"};
    QList<int> ids;
    for (int i = 0; !rs->Eof(); rs->MoveNext(), ++i) {
        SCOPED_TRACE(i);
        const int id = rs->Int("ReceiptID");
        ids << id;
        EXPECT_EQ(rs->Text("ReceiptNo"), Number("RCT", i + 1));
        EXPECT_EQ(rs->Text("ReferenceType"), "SALES_INVOICE");
        EXPECT_EQ(rs->Int("ReferenceID"), 501);
        // The receipt form's own receipts keep "Receipt : ".
        const QString narration = QStringLiteral("Receipt ") + Number("RCT", i + 1);
        // Each receipt posts two rows of the same amount: a debit on the head of its payment
        // method and a credit on the party's head.
        EXPECT_EQ(LedgerRows("RECEIPT", id),
                  (QStringList{QStringLiteral("%1|%2|0.00|%3").arg(heads[i]).arg(QString::fromLatin1(amounts[i]), narration),
                               QStringLiteral("%1|0.00|%2|%3").arg(partyHead).arg(QString::fromLatin1(amounts[i]), narration)}));
    }
    // The handler left the cheque's date alone, so today's date is expected.
    EXPECT_EQ(LineDetails("tbl_ReceiptDetail", "tbl_ReceiptDetailAttribute", "ReceiptID", ids[1]),
              (QStringList{"CHEQUE_NO=C-9", "CHEQUE_DATE=" + QDate::currentDate().toString("yyyy-MM-dd"),
                           "BANK_NAME=MAIN BANK", "CHEQUE_REMARKS=dated"}));
    // The card number is not among the stored details, not even its last four digits.
    EXPECT_EQ(LineDetails("tbl_ReceiptDetail", "tbl_ReceiptDetailAttribute", "ReceiptID", ids[2]),
              (QStringList{"CARD_TYPE=DEBIT", "APPROVAL_NO=AP1", "BANK_NAME=MAIN BANK"}));
    EXPECT_TRUE(LineDetails("tbl_ReceiptDetail", "tbl_ReceiptDetailAttribute", "ReceiptID", ids[0]).isEmpty());
    // The cheque line also puts one cheque in hand, tied to the receipt's detail row and, as its
    // source, to the invoice itself.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque c JOIN tbl_ReceiptDetail d ON d.ReceiptDetailID = c.ReceiptDetailID "
                    "WHERE d.ReceiptID = ? AND c.ChequeType = 'RECEIVABLE' AND c.Status = 'IN_HAND' AND "
                    "c.SourceType = 'SALES_INVOICE' AND c.SourceID = 501 AND c.Amount = 300",
                    {ids[1]}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Receipt'"), 0);
}

TEST_F(PaymentDialogTest, OverpaymentIsAskedAndAFailedLineIsReportedAndNotCounted)
{
    // Of 100 due, 40 is already paid. The two lines add 70, so 110 is paid and the balance is -10.
    Show("GRN", 100, 40);
    Add("MAIN BANK  [BANK]", "30");
    Add("WALLET  [EWALLET]", "40");
    EXPECT_EQ(Text("lblBalance"), "-10.00");
    // Answering No must leave the dialog open and write nothing.
    msgs.answers = {MsgResult::No};
    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_EQ(msgs.texts,
              QStringList{"Total paid exceeds amount due by 10.00.\r\nContinue (creates customer credit)?"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment"), 0);

    msgs.Clear();
    // This time the question is passed, and each line is recorded on its own: the bank line
    // succeeds although the wallet line, whose method has no account, fails.
    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_EQ(msgs.texts, (QStringList{"Total paid exceeds amount due by 10.00.\r\nContinue (creates customer credit)?",
                                       "Payment Method Ledger Missing: the payment method \"WALLET\" has no account. Choose its account under Accounts > Payment Methods.",
                                       "1 payment line(s) recorded.\r\n1 payment line(s) failed."}));
    // One recorded line is enough to count as confirmed, even while the dialog stays open for the
    // failed one.
    EXPECT_TRUE(dialog->mConfirmed);
    EXPECT_EQ(dialog->mPaidThisSession, Currency::FromUnits(30));
    // A payment made for a GRN is stored with PURCHASE_ORDER as its reference type, keeping the
    // document's ID.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment WHERE ReferenceType = 'PURCHASE_ORDER' AND ReferenceID = 501 AND "
                    "PaymentNo = ?",
                    {Number("PAY", 1)}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'PAYMENT' AND Narration = ?",
                    {QStringLiteral("Payment ") + Number("PAY", 1)}),
              2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentDetailAttribute"), 0) << "a bank line without reference";

    // The failed line stays as typed, the recorded one counted as paid; mended, it records and the dialog closes.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Column(1), QStringList{"WALLET  [EWALLET]"});
    EXPECT_EQ(Column(2), QStringList{"40.00"});
    // Still 110 after the recording: 40 paid before, 30 now recorded and 40 waiting on the grid.
    EXPECT_EQ(Text("lblPaid"), "110.00");
    EXPECT_EQ(Text("lblBalance"), "-10.00");
    Exec("UPDATE tbl_PaymentMethod SET AccountHeadID = ? WHERE PaymentMethodID = ?", {bankHead, noHead});
    msgs.Clear();
    Get<QPushButton>("cmdConfirm")->click();
    // Only the last message is compared, since the total is still 10 over.
    EXPECT_EQ(msgs.texts.last(), "1 payment line(s) recorded.");
    EXPECT_FALSE(dialog->isVisible());
    // The session total grows over both confirms: 30 + 40 = 70.
    EXPECT_EQ(dialog->mPaidThisSession, Currency::FromUnits(70));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment"), 2);
}

// The server gone at any statement of a line's recording: the line stays on the grid, to confirm again.
TEST_F(PaymentDialogTest, ALineCutOffByTheServerGoingAwayStaysToConfirmAgain)
{
    Show("SALES_INVOICE", 100, 0);
    Add("MAIN BANK  [BANK]", "60", QStringLiteral("TT 4471"));
    PressWithServerLostAtEachStatement(
        msgs, {.press = [&] { Get<QPushButton>("cmdConfirm")->click(); },
               .saved = [&] { return Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}) == 1; },
               .expectKept = [&] {
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_FALSE(dialog->mConfirmed);
                   EXPECT_EQ(Column(2), QStringList{"60.00"});
                   EXPECT_EQ(Column(6), QStringList{"TT 4471"});
                   EXPECT_EQ(Text("lblBalance"), "40.00");
               }});
    EXPECT_TRUE(dialog->mConfirmed);
    // One line's amount, 60: the attempts that were cut off added nothing to the session total.
    EXPECT_EQ(dialog->mPaidThisSession, Currency::FromUnits(60));
}

TEST_F(PaymentDialogTest, LinesAreRemovedAndRenumbered)
{
    Show("POS", 100, 0);
    Get<QPushButton>("cmdRemoveLine")->click();
    EXPECT_EQ(msgs.texts, QStringList{"Select a line to remove."});
    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_EQ(msgs.texts.last(), "Add at least one payment line, or click Cancel.");
    for (const char* amount : {"10", "20", "30"})
        Add("CASH  [CASH]", QString::fromLatin1(amount));
    // Cancelling the details dialog drops the cheque line, so the grid keeps the three cash lines.
    WhenDialogOpens([](QDialog* d) { d->reject(); });
    Add("CHEQUE  [CHEQUE]", "5");
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    // Row 1 is the second line, the 20. The last line then moves up and is numbered 2 instead of
    // 3.
    Get<QTableWidget>("lvLines")->selectRow(1);
    Get<QPushButton>("cmdRemoveLine")->click();
    EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(2), (QStringList{"10.00", "30.00"}));
    EXPECT_EQ(Text("lblPaid"), "40.00");
    // Fills in what is still open, 100 - 40 = 60, as an amount to add; no line is made by it.
    Get<QPushButton>("cmdFillBalance")->click();
    EXPECT_EQ(Get<QLineEdit>("txtAmount")->text(), "60.00");
    Get<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(dialog->mConfirmed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 0);
}

} // namespace

namespace {

TEST_F(PaymentDialogTest, ASupplierPaymentTakesItsDocumentsDayAndAClosedMonthRefusesIt)
{
    // No month has 45 days, so this day always falls in an earlier month than today.
    const QDate billed = QDate::currentDate().addDays(-45);
    dialog = std::make_unique<frmPaymentDialog>();
    dialog->mDocType = QStringLiteral("PURCHASE_ORDER");
    dialog->mDocID = 77;
    dialog->mPartyID = party;
    dialog->mTotalDue = Currency::FromUnits(500);
    // Set before show(), because the dialog offers this date as the payment's day when it opens.
    dialog->mDocDate = billed;
    dialog->show();
    auto* day = Get<QDateEdit>("dtPayDate");
    EXPECT_EQ(day->date(), billed) << "the document's date is offered";
    Add("CASH  [CASH]", "200");
    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_EQ(msgs.texts, QStringList{"1 payment line(s) recorded."});
    const int payment = Count("SELECT MAX(PaymentID) FROM tbl_Payment WHERE TenantID = ?", {tenant});
    // Both ledger rows carry the chosen day, not the day of the test run.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'PAYMENT' AND RefID = ? AND LedgerDate = ?",
                    {payment, db::DateText(billed)}),
              2);

    // The lock holds: a day of a closed month records nothing.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)", {tenant, db::DateText(billed)});
    msgs.Clear();
    Show("PURCHASE_ORDER", 500, 200);
    // Show gives no document date, so the locked day is picked by hand.
    Get<QDateEdit>("dtPayDate")->setDate(billed);
    Add("CASH  [CASH]", "100");
    Get<QPushButton>("cmdConfirm")->click();
    EXPECT_FALSE(dialog->mConfirmed);
    // Still the one payment recorded before the lock.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Payment WHERE TenantID = ?", {tenant}), 1);
    EXPECT_TRUE(dialog->isVisible()) << "the line stays, to take another day";
    EXPECT_EQ(Column(2), QStringList{"100.00"});
}

} // namespace
