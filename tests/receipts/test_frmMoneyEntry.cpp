/*
 * Runs the one entry form class as frmReceipt and as frmPayment, and checks its messages, its
 * state after each step and the document, cheque and ledger rows that a save writes. Lines go in
 * through EnterLine, which needs the method editor open already, either by Enter in the remarks or
 * by a click on the method cell. A cheque or card line also opens a dialog, so its answer has to
 * be registered before the line is entered. The message list grows until it is cleared, so tests
 * clear it before a step whose messages they compare.
 */
#include "ReceiptsFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/forms/frmMoneyEntry.h"
#include "receipts/mdlPaymentDetail.h"
#include "receipts/mdlReceipt.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The grid columns used here are 0 for the method id, 1 for its name and 2 for the amount.
class MoneyEntryTest : public ReceiptsTest {
public: // the cases of a table drive the fixture too
    QTableWidget* Grid() const { return Control<QTableWidget>("grdPayment"); }
    // Takes in every row, so the blank line waiting at the end of the grid counts as an empty
    // text.
    QStringList Cells(int column) const
    {
        QStringList texts;
        for (int r = 0; r < Grid()->rowCount(); ++r)
            texts << (Grid()->item(r, column) ? Grid()->item(r, column)->text() : QString());
        return texts;
    }
    void ClickGridCell(int row, int column) const
    {
        // The rectangle comes from the model index and not from an item, so a cell that has no
        // item yet can be clicked too.
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row, column));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The key goes to the named control whether or not it has the focus, so these steps do not
    // test the focus order.
    void Enter(const char* control) const { QTest::keyClick(Control<QWidget>(control), Qt::Key_Return); }
    // One line through the open method editor: method, amount, reference, each with Enter.
    void EnterLine(const QString& method, const QString& amount, const QString& reference) const
    {
        auto* methods = Control<QComboBox>("cmbGridMethod");
        // Stops the helper when no method editor is open. The calling test still goes on, so its
        // later checks may fail as well.
        ASSERT_TRUE(methods->isVisible());
        const int index = methods->findText(method);
        ASSERT_GE(index, 0) << method.toStdString();
        methods->setCurrentIndex(index);
        // Emitted by hand because setting the index in code does not count as a choice by the
        // user.
        emit methods->activated(index);
        Enter("cmbGridMethod");
        Type("txtGridAmount", amount);
        Enter("txtGridAmount");
        Type("txtGridRef", reference);
        Enter("txtGridRef");
    }
    // Registers the answer to the cheque dialog and returns at once; the dialog itself appears
    // while EnterLine runs. The lambda keeps only the pointer, so the number must outlive it, as a
    // string literal does.
    static void AnswerCheque(const char* number)
    {
        WhenDialogOpens([number](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtChequeNo"))->setText(QString::fromLatin1(number));
            auto* banks = d->findChild<QComboBox*>(QStringLiteral("cmbBank"));
            banks->setCurrentIndex(banks->findText(QStringLiteral("MAIN BANK")));
            // OK closes the dialog, which lets the line entry go on.
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    }
    // Null when the open form is not an entry form.
    frmMoneyEntry* Entry() const { return qobject_cast<frmMoneyEntry*>(form.data()); }
    int Receipts() const { return Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}); }
};

TEST_F(MoneyEntryTest, AGridAmountTooLargeForMoneyIsRefusedNotTakenAsZero)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    Control<QLineEdit>("txtRemarks")->setFocus();
    Enter("txtRemarks");
    auto* methods = Control<QComboBox>("cmbGridMethod");
    const int cashIndex = methods->findText(QStringLiteral("CASH"));
    methods->setCurrentIndex(cashIndex);
    emit methods->activated(cashIndex);
    Enter("cmbGridMethod");
    // Twenty digits, while the largest amount has fourteen before the decimal point.
    Type("txtGridAmount", QStringLiteral("12345678901234567890"));
    // Cleared here so that only what Enter says about the amount is compared.
    msgs.Clear();
    Enter("txtGridAmount");
    EXPECT_EQ(msgs.texts, QStringList{"The amount is beyond 99,999,999,999,999.99, the largest the books hold."});
    EXPECT_TRUE(Control<QLineEdit>("txtGridAmount")->isVisible()) << "the amount stays to be corrected";
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "0.00");
    // Typed into the box that stayed open, without going through the method again.
    Type("txtGridAmount", QStringLiteral("75"));
    Enter("txtGridAmount");
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "75.00");
    // Entering lines changes the form only; no receipt is stored before SAVE.
    EXPECT_EQ(Receipts(), 0);
}

TEST_F(MoneyEntryTest, ReceiptLinesAreTypedInTheGridAndSavedWhole)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    // The leading space is part of the receipt title; the payment form's title has none.
    EXPECT_EQ(form->windowTitle(), " RECEIPT");
    EXPECT_TRUE(Control<QLineEdit>("txtReceiptNo")->text().isEmpty());
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "0.00");
    EXPECT_EQ(Grid()->rowCount(), 1);

    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    Choose("cmbReferenceType", QStringLiteral("BOOKING"));
    // A tie, to show the rounding when the reference is saved as a whole number: 12.5 goes to the
    // even 12 and not up to 13.
    Type("txtReference", QStringLiteral("12.5"));
    Type("txtRemarks", QStringLiteral("paid at desk"));
    EXPECT_EQ(Control<QLineEdit>("txtRemarks")->text(), "PAID AT DESK");
    Control<QLineEdit>("txtRemarks")->setFocus();
    Enter("txtRemarks");
    EnterLine(QStringLiteral("CASH"), QStringLiteral("1,250.00"), QStringLiteral("TILL 1"));
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "1250.00");
    // Must come before the cheque line, whose dialog opens inside EnterLine.
    AnswerCheque("004512");
    EnterLine(QStringLiteral("CHEQUE"), QStringLiteral("250"), QStringLiteral("CHQ"));
    // Each finished line is followed by a fresh blank one, so two lines make three rows.
    EXPECT_EQ(Cells(2), (QStringList{"1250.00", "250.00", ""}));
    EXPECT_EQ(Cells(0), (QStringList{QString::number(cash), QString::number(cheque), ""}));
    // Enter on an empty method ends the lines on SAVE.
    Enter("cmbGridMethod");
    EXPECT_EQ(form->focusWidget(), Control<QPushButton>("cmdSave"));
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "1500.00");

    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    mdlReceipt::Document doc;
    // Reads the receipt back from the database, so the checks below see what was stored and not
    // what the form still shows.
    ASSERT_TRUE(mdlReceipt::LoadReceiptByID(ExecScalar(QStringLiteral("SELECT MAX(ReceiptID) FROM tbl_Receipt")).toInt(), &doc));
    EXPECT_EQ(doc.header.number, Number("RCT", 1));
    EXPECT_EQ(doc.header.referenceType, "BOOKING");
    EXPECT_EQ(doc.header.referenceId, 12); // halves to even
    EXPECT_EQ(doc.header.remarks, "PAID AT DESK");
    EXPECT_EQ(doc.header.total, Currency::FromUnits(1500));
    ASSERT_EQ(doc.lines.size(), 2);
    // The four details of a cheque are its number, date, bank and remarks.
    EXPECT_EQ(doc.lines[1].details.size(), 4);
    // Money received by cheque makes the cheque RECEIVABLE, and SourceID ties it to the receipt; a
    // payment makes it PAYABLE.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo = '004512' AND ChequeType = 'RECEIVABLE' AND SourceID = ?",
                    {doc.header.id}),
              1);
    // Two ledger rows for each of the two lines.
    EXPECT_EQ(LedgerRows("RECEIPT", doc.header.id).size(), 4);

    // A new receipt follows, for the same party, date and reference type.
    EXPECT_EQ(Control<QLineEdit>("txtReceiptNo")->text(), Number("RCT", 2));
    // The number is shown for information and cannot be typed over.
    EXPECT_FALSE(Control<QLineEdit>("txtReceiptNo")->isEnabled());
    EXPECT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "0.00");
    EXPECT_TRUE(Control<QLineEdit>("txtRemarks")->text().isEmpty());
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentText(), "ACME TRADERS");
    EXPECT_EQ(Control<QComboBox>("cmbReferenceType")->currentText(), "BOOKING");
    EXPECT_EQ(form->focusWidget(), Control<QComboBox>("cmbParty"));

    // NEW is another party's receipt.
    Click("cmdNew");
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentIndex(), -1);
    EXPECT_EQ(Control<QLineEdit>("txtReceiptNo")->text(), Number("RCT", 2));
    // The number shown is of the receipt's own year, as its save draws it.
    const QDate lastYear = QDate::currentDate().addYears(-1);
    // Only the year part follows the date: the running part stays 2, although no receipt of that
    // year has been saved here.
    Control<QDateEdit>("dtpDate")->setDate(lastYear);
    EXPECT_EQ(Control<QLineEdit>("txtReceiptNo")->text(), Number("RCT", 2, lastYear));
}

TEST_F(MoneyEntryTest, RefusalsOfTheEntryForms)
{
    // Each case opens its form with the two view rights and its own grants, acts, and expects
    // exactly one message and nothing stored. The cases follow the order in which a save checks:
    // first the right, then the party, then the total.
    const struct {
        const char* name;
        const char* form;
        QStringList grants;
        // Gets the fixture passed in, since the table's lambdas capture nothing.
        std::function<void(MoneyEntryTest&)> act;
        QString message;
    } cases[] = {
        {"no add right", "frmReceipt", {}, [](MoneyEntryTest& t) { t.Click("cmdSave"); },
         "No Add Permission: This needs the right \"Receipt Add\" (RECEIPT_ADD). No role holds it yet."},
        {"no party", "frmReceipt", {"RECEIPT_ADD"}, [](MoneyEntryTest& t) { t.Click("cmdSave"); }, "Select Party"},
        {"no lines", "frmReceipt", {"RECEIPT_ADD"},
         [](MoneyEntryTest& t) {
             // With the party chosen, the save gets past "Select Party" and reaches the check of
             // the total.
             t.Choose("cmbParty", "ACME TRADERS");
             t.Click("cmdSave");
         },
         "Invalid Total Amount"},
        {"no lines on a payment", "frmPayment", {"PAYMENT_ADD"},
         [](MoneyEntryTest& t) {
             t.Choose("cmbParty", "ACME TRADERS");
             // Ctrl+S saves as the button does; the payment form words the refusal of an empty
             // total in its own way.
             t.CtrlKey(Qt::Key_S);
         },
         "Invalid Amount"},
        {"an amount without a method", "frmReceipt", {"RECEIPT_ADD"},
         [](MoneyEntryTest& t) {
             t.Choose("cmbParty", "ACME TRADERS");
             // Opens the amount directly, so the line gets 5 without ever having a method.
             t.ClickGridCell(0, 2);
             t.Type("txtGridAmount", "5");
             t.Enter("txtGridAmount");
             t.Click("cmdSave");
         },
         mdlPaymentLine::kNoMethodText},
        {"a reference number beyond range", "frmReceipt", {"RECEIPT_ADD"},
         [](MoneyEntryTest& t) {
             t.Choose("cmbParty", "ACME TRADERS");
             // Above 2,147,483,647, the largest signed 32-bit number. Typing it is allowed; only
             // the save fails, and it leaves no receipt behind.
             t.Type("txtReference", "99999999999");
             t.ClickGridCell(0, 1);
             t.EnterLine("CASH", "5", "");
             t.Click("cmdSave");
         },
         "SaveRecord Error : Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights would otherwise carry over from one case to the next and let a save through that
        // should be refused.
        RevokeAll();
        Grant(QStringList{"RECEIPT_VIEW", "PAYMENT_VIEW"} + c.grants);
        ASSERT_TRUE(Open(c.form));
        // Cleared after opening, so that only the messages of the act itself are compared.
        msgs.Clear();
        c.act(*this);
        EXPECT_EQ(msgs.texts, QStringList{c.message});
        // Counts cannot be negative, so a sum of 0 means that both are 0.
        EXPECT_EQ(Receipts() + Count("SELECT COUNT(*) FROM tbl_Payment"), 0);
    }
    RevokeAll();
    // Without the view right the form does not open at all. The messages were not cleared since
    // the last case, so only the last one is compared.
    EXPECT_FALSE(Open("frmPayment"));
    EXPECT_EQ(msgs.texts.last(), "Access Denied: This needs the right \"Payment View\" (PAYMENT_VIEW). No role holds it yet.");
}

TEST_F(MoneyEntryTest, AnOpenedReceiptIsUpdatedInPlace)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    // Saved through the module and not through the form, which gives the test a receipt with a
    // past date to open.
    const int id = mdlReceipt::SaveReceipt({.date = QDateTime(QDate(2025, 2, 3), QTime(0, 0)), .partyId = party,
                                            .referenceType = QStringLiteral("POS"), .referenceId = 7},
                                           {Line(cash, 100), Line(cheque, 50, {},
                                                                  mdlPaymentDetail::ChequePairs({.chequeNo = QStringLiteral("K9"),
                                                                                                 .chequeDate = QDate(2025, 2, 3)}))});
    ASSERT_GT(id, 0);
    ASSERT_TRUE(Open("frmReceipt"));
    msgs.Clear();
    // A form just opened holds no saved receipt, so there is nothing to print yet.
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"Save first before printing."});

    ASSERT_TRUE(Entry()->LoadDocument(id));
    EXPECT_EQ(Control<QLineEdit>("txtReceiptNo")->text(), Number("RCT", 1, QDate(2025, 2, 3)))
        << "numbered by its own date's year";
    EXPECT_EQ(Control<QComboBox>("cmbReferenceType")->currentText(), "POS");
    EXPECT_EQ(Control<QLineEdit>("txtReference")->text(), "7");
    // An opened receipt shows just its stored lines, with no blank one after them.
    EXPECT_EQ(Cells(1), (QStringList{"CASH", "CHEQUE"}));
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "150.00");
    // No receipt has this id. A failed load returns false and leaves the receipt already open as
    // it was.
    EXPECT_FALSE(Entry()->LoadDocument(id + 100));
    EXPECT_EQ(Control<QLineEdit>("txtReceiptNo")->text(), Number("RCT", 1, QDate(2025, 2, 3)));

    msgs.Clear();
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"No HTML template found for RECEIPT / A4\r\nGo to System -> Print Templates, "
                                      "design and save a template first."})
        << "the tenant has no receipt template";
    msgs.Clear();

    // The cash line becomes 120; saving needs the edit right and keeps number and cheque.
    ClickGridCell(0, 2);
    // No Enter follows: SAVE has to take the amount from the editor that is still open.
    Type("txtGridAmount", QStringLiteral("120"));
    // Saving an opened receipt is an edit, so the add right held here is not enough.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"No Edit Permission: This needs the right \"Receipt Edit\" (RECEIPT_EDIT). "
                                      "No role holds it yet."});
    Grant({"RECEIPT_EDIT"});
    msgs.Clear();
    // The refused save lost nothing: the 120 is still in the form and is saved now without being
    // typed again.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    EXPECT_EQ(Receipts(), 1);
    // 120 in cash and the untouched cheque of 50.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT TotalAmount FROM tbl_Receipt WHERE ReceiptID = ?"), {id}).toString().toDouble(),
              170.0);
    // Still one cheque and, below, four ledger rows: a second save does not add to those of the
    // first.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo = 'K9'"), 1);
    EXPECT_EQ(LedgerRows("RECEIPT", id).size(), 4);
    // 0 means that the form has moved on to a new document, so another save would not touch this
    // receipt.
    EXPECT_EQ(Entry()->CurrentId(), 0);
}

TEST_F(MoneyEntryTest, PaymentFormKeepsRemarksAsTypedAndIssuesCardAndChequeLines)
{
    Grant({"PAYMENT_VIEW", "PAYMENT_ADD"});
    ASSERT_TRUE(Open("frmPayment"));
    EXPECT_EQ(form->windowTitle(), "PAYMENT");
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    Type("txtReference", QStringLiteral("INV12"));
    // The small letters and the apostrophe must both reach the table unchanged, whereas the
    // receipt form turns remarks into capitals.
    Type("txtRemarks", QStringLiteral("supplier o'neil"));
    // Opens the method editor that EnterLine needs.
    ClickGridCell(0, 1);
    WhenDialogOpens([](QDialog* d) {
        auto* types = d->findChild<QComboBox*>(QStringLiteral("cmbCardType"));
        types->setCurrentIndex(types->findText(QStringLiteral("VISA")));
        // The full number is entered, but only its last four digits are stored, as CARD_NO=1234
        // below.
        d->findChild<QLineEdit*>(QStringLiteral("txtCardNo"))->setText(QStringLiteral("4111 1111 1111 1234"));
        d->findChild<QLineEdit*>(QStringLiteral("txtApprovalNo"))->setText(QStringLiteral("AP1"));
        auto* banks = d->findChild<QComboBox*>(QStringLiteral("cmbBank"));
        banks->setCurrentIndex(banks->findText(QStringLiteral("MAIN BANK")));
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    EnterLine(QStringLiteral("VISA TERMINAL"), QStringLiteral("40"), QString());
    // Registered only after the card line is done, so that this answer meets the cheque dialog and
    // not the card one.
    AnswerCheque("P77");
    EnterLine(QStringLiteral("CHEQUE"), QStringLiteral("60"), QStringLiteral("X"));
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Payment Saved Successfully"});
    const int id = ExecScalar(QStringLiteral("SELECT MAX(PaymentID) FROM tbl_Payment")).toInt();
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Remarks FROM tbl_Payment WHERE PaymentID = ?"), {id}).toString(),
              "supplier o'neil");
    // Count is used here to read the column itself and not a number of rows: INV12 is no number,
    // so the stored id reads as 0.
    EXPECT_EQ(Count("SELECT ReferenceID FROM tbl_Payment WHERE PaymentID = ?", {id}), 0);
    // Details come line by line, six for the card and then four for the cheque. What the dialogs
    // were not given is stored too: a charge of 0, empty remarks and today as the cheque date.
    EXPECT_EQ(LineDetails("tbl_PaymentDetail", "tbl_PaymentDetailAttribute", "PaymentID", id),
              (QStringList{"CARD_TYPE=VISA", "CARD_NO=1234", "APPROVAL_NO=AP1", "BANK_NAME=MAIN BANK", "CARD_CHARGE=0",
                           "CARD_REMARKS=", "CHEQUE_NO=P77",
                           "CHEQUE_DATE=" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                           "BANK_NAME=MAIN BANK", "CHEQUE_REMARKS="}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeNo = 'P77' AND ChequeType = 'PAYABLE' AND SourceType = 'PAYMENT'"),
              1);
    EXPECT_EQ(Control<QLineEdit>("txtPaymentNo")->text(), Number("PAY", 2));
}

TEST_F(MoneyEntryTest, ALineThatChangesItsMethodDropsItsDetails)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    ClickGridCell(0, 1);
    AnswerCheque("Z1");
    EnterLine(QStringLiteral("CHEQUE"), QStringLiteral("80"), QString());
    // Entering the line moved on to a new one, so this click goes back to the first line and
    // reopens its method.
    ClickGridCell(0, 1);
    auto* methods = Control<QComboBox>("cmbGridMethod");
    methods->setCurrentIndex(methods->findText(QStringLiteral("CASH")));
    // Choosing the method is enough: SAVE follows with no Enter in between.
    emit methods->activated(methods->currentIndex());
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    // Cheque details left on the line would be stored here and could raise a cheque for what is
    // now cash.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ReceiptDetailAttribute"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque"), 0);
    // Only the details go with the old method; the amount of 80 stays on the line.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ReceiptDetail WHERE PaymentMethodID = ? AND Amount = 80", {cash}), 1);
}

} // namespace
