/*
 * Drives the ticket refund screen through its own controls and checks what it shows, what it asks
 * and what it writes to the database. A test opens the screen, looks an invoice up by number, sets
 * mode, type, method and reason, and clicks cmdProcess. The messages gather in msgs, which is
 * cleared before a step whose texts are compared, and the invoice status and related rows are then
 * read back with SQL. The last test compares the help texts with the captions of the live screen.
 */
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "help/mdlHelp.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>

namespace {

// Adds the three inputs the refund tests share. They act on the open screen, so OpenScreen has to
// run first.
class RefundScreenTest : public TicketScreenTest {
public:
    void LookUp(const QString& number)
    {
        Type("txtInvNo", number);
        Click("cmdLookup");
    }
    void Reason(const QString& text) const { Control<QPlainTextEdit>("txtReason")->setPlainText(text); }
    void Mode(int index) const
    {
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to let a handler tied to that signal run as well.
        auto* mode = Control<QComboBox>("cmbRefundMode");
        mode->setCurrentIndex(index);
        emit mode->activated(index);
    }
};

} // namespace

TEST_F(RefundScreenTest, EachPayoutModeRefundsTheInvoiceByItsNumber)
{
    // One row per refund mode, in the order of the combo's entries. A null method leaves the
    // payment method alone, and a null payRef skips the ledger check because no payout is
    // expected. The amounts in the previews are those of the fixture's invoice, 1,250.00.
    const struct {
        int mode;
        const char* method;
        bool paid;
        int type; // 0 REFUNDED, 1 VOIDED
        const char* status;
        const char* preview;
        const char* payRef;
    } cases[] = {
        {0, "Bank Transfer", true, 0, "REFUNDED",
         "1. Reverse all sale/cost ledger entries  |  2. DR Customer / CR Cash-Bank for 1,250.00 (what the customer paid)",
         "TICKET_REFUND_PAY"},
        {1, nullptr, true, 0, "REFUNDED",
         "1. Reverse all sale/cost entries  |  2. Issue credit note 1,250.00 (what the customer paid) for future use", nullptr},
        {2, nullptr, false, 1, "VOIDED", "Reverse all sale/cost entries only (use when customer hadn't paid yet)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + std::to_string(c.mode));
        // The void without payout needs an invoice that nothing was paid on; the two other modes
        // need a paid one.
        const int invoice = c.paid ? PaidInvoice() : SoldInvoice();
        ASSERT_NE(OpenScreen("TICKET_REFUND"), nullptr);
        // The number is typed in lower case, so the lookup must find the invoice whatever the
        // case.
        LookUp(InvoiceField(invoice, "DocumentNo").toLower());
        EXPECT_EQ(Text("lblCustomer"), "ACME TRAVELLER");
        EXPECT_EQ(Text("lblTotal"), "1,250.00");
        ASSERT_TRUE(Enabled("cmdProcess"));
        Mode(c.mode);
        // Only mode 0 pays money out, so only there can a payment method be chosen.
        EXPECT_EQ(Enabled("cmbPaymentMethod"), c.mode == 0);
        if (c.method)
            Choose("cmbPaymentMethod", QString::fromLatin1(c.method));
        Control<QComboBox>("cmbRefundType")->setCurrentIndex(c.type);
        EXPECT_EQ(Text("lblPreview"), c.preview);
        Reason(QStringLiteral("Flight cancelled"));
        // Drops whatever the steps so far have shown, so that the first text is the question and
        // the last is the result.
        msgs.Clear();
        Click("cmdProcess");
        // Stops the test here if either is missing, since first() and last() must not be called on
        // an empty list.
        ASSERT_GE(msgs.texts.size(), 2) << msgs.texts.join(" | ").toStdString();
        EXPECT_TRUE(msgs.texts.first().startsWith("Process " + QString::fromLatin1(c.status) + " ("));
        EXPECT_TRUE(msgs.texts.last().startsWith("Invoice " + QString::fromLatin1(c.status) + " successfully."))
            << msgs.texts.last().toStdString();
        EXPECT_EQ(InvoiceField(invoice, "Status"), c.status);
        if (c.payRef) {
            // The payout itself is booked as a pair: the customer is debited and cash or bank
            // credited, which makes two rows for this invoice.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = ? AND RefID = ?",
                            {QString::fromLatin1(c.payRef), invoice}),
                      2);
        }
        // The number stored with the credit note must be the one told to the clerk, at the very
        // end of the message.
        if (c.mode == 1) {
            const QString note = ExecScalar("SELECT CreditNoteNo FROM tbl_CreditNote WHERE OriginalInvoiceID = ?", {invoice})
                                     .toString();
            ASSERT_FALSE(note.isEmpty());
            EXPECT_TRUE(msgs.texts.last().endsWith("\r\nCredit Note issued: " + note));
        }
        // The form may already be deleted by now, so the pointer is tested before it is used.
        EXPECT_TRUE(form.isNull() || !form->isVisible()) << "the form ends after a refund";
    }
}

// Only VOID_NO_PAY applies to an invoice nothing was paid on: it is chosen on the lookup with
// the VOIDED type, the other modes and REFUNDED cannot be chosen, and the confirmed void is done.
TEST_F(RefundScreenTest, AnInvoiceNothingWasPaidOnOffersOnlyTheVoidWithoutPayout)
{
    // Both invoices are looked up in turn on the same form, which shows that the limits set for
    // the unpaid one are lifted for the paid one and come back after it.
    const int unpaid = SoldInvoice();
    const int paid = PaidInvoice();
    ASSERT_NE(OpenScreen("TICKET_REFUND"), nullptr);
    auto* mode = Control<QComboBox>("cmbRefundMode");
    // Reads whether a single entry can be chosen; the combo as a whole stays enabled. The cast
    // relies on the combo using Qt's standard item model.
    const auto offered = [mode](int entry) {
        return qobject_cast<QStandardItemModel*>(mode->model())->item(entry)->isEnabled();
    };
    LookUp(InvoiceField(unpaid, "DocumentNo"));
    EXPECT_EQ(mode->currentIndex(), 2);
    EXPECT_FALSE(offered(0));
    EXPECT_FALSE(offered(1));
    EXPECT_FALSE(Enabled("cmbPaymentMethod"));
    EXPECT_EQ(Text("lblPreview"), "Reverse all sale/cost entries only (use when customer hadn't paid yet)");
    EXPECT_EQ(mode->toolTip(), "Nothing was paid on this invoice: only VOID_NO_PAY applies");
    auto* type = Control<QComboBox>("cmbRefundType");
    const auto typeOffered = [type](int entry) {
        return qobject_cast<QStandardItemModel*>(type->model())->item(entry)->isEnabled();
    };
    EXPECT_EQ(type->currentText(), "VOIDED (cancel before flight)");
    EXPECT_FALSE(typeOffered(0));

    LookUp(InvoiceField(paid, "DocumentNo"));
    EXPECT_EQ(mode->currentIndex(), 0) << "a paid invoice starts at the payout again";
    EXPECT_TRUE(offered(0) && offered(1));
    EXPECT_TRUE(Enabled("cmbPaymentMethod"));
    EXPECT_EQ(type->currentText(), "REFUNDED (refund customer)");
    EXPECT_TRUE(typeOffered(0));

    // The third lookup goes back to the unpaid invoice, and neither mode nor type is set by hand:
    // the void has to go through on what the lookup chose.
    LookUp(InvoiceField(unpaid, "DocumentNo"));
    Reason(QStringLiteral("Cancelled before flight"));
    msgs.Clear();
    Click("cmdProcess");
    ASSERT_EQ(msgs.texts.size(), 2) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(msgs.texts.first().startsWith("Process VOIDED (VOID_NO_PAY)?"));
    EXPECT_EQ(msgs.texts.last(), "Invoice VOIDED successfully.");
    EXPECT_EQ(InvoiceField(unpaid, "Status"), "VOIDED");
    // The paid invoice was selected in between and must not be touched by the void.
    EXPECT_EQ(InvoiceField(paid, "Status"), "PAID");
}

TEST_F(RefundScreenTest, AChequePayoutCarriesItsDetailsIntoTheRefund)
{
    const int invoice = PaidInvoice();
    OpenScreen("TICKET_REFUND");
    LookUp(InvoiceField(invoice, "DocumentNo"));
    Choose("cmbPaymentMethod", QStringLiteral("Cheque"));
    Reason(QStringLiteral("Refund"));
    // The handler is registered before the click because the cheque dialog comes up while
    // cmdProcess is being handled.
    OnDialog("frmChequeDetail", [](QDialog* dialog) {
        // The leading zeros matter: the number has to be kept as text, and 123 would fail the
        // checks below.
        dialog->findChild<QLineEdit*>("txtChequeNo")->setText("000123");
        auto* bank = dialog->findChild<QComboBox*>("cmbBank");
        bank->setCurrentIndex(bank->findText("Bank Transfer"));
        dialog->findChild<QAbstractButton*>("cmdOK")->click();
    });
    Click("cmdProcess");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "REFUNDED") << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(ExecScalar("SELECT AttributeValue FROM tbl_PaymentAttribute WHERE SourceType = 'REFUND' AND SourceID = ? "
                         "AND AttributeKey = 'CHEQUE_NO'",
                         {invoice})
                  .toString(),
              "000123");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeType = 'PAYABLE' AND ChequeNo = '000123'"), 1);
    // Counts without the invoice ID, so a second copy stored under another source would be found
    // too.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentAttribute WHERE SourceType = 'REFUND' AND AttributeKey = 'CHEQUE_NO'"),
              1)
        << "the details are stored once, by the refund";
}

TEST_F(RefundScreenTest, AFailedLookupClearsTheSelection)
{
    const int invoice = SoldInvoice();
    ASSERT_NE(OpenScreen("TICKET_REFUND"), nullptr);
    ExpectTidyLayout(form);
    // A successful lookup comes first, so that there is a selection for the failed one to clear.
    LookUp(InvoiceField(invoice, "DocumentNo"));
    ASSERT_TRUE(Enabled("cmdProcess"));
    EXPECT_EQ(Text("lblCurrentStatus"), "SOLD");

    LookUp(QStringLiteral("INV-NONE"));
    EXPECT_EQ(msgs.texts.last(), "Invoice not found.");
    EXPECT_EQ(Text("lblCustomer"), "-");
    EXPECT_EQ(Text("lblTotal"), "0.00");
    EXPECT_FALSE(Enabled("cmdProcess"));
    msgs.Clear();
    // Printing is refused as well, so the invoice itself is forgotten and not just its labels.
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"Look up an invoice first."});
    EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");
}

TEST_F(RefundScreenTest, RefusedInputStopsBeforeAnythingIsWritten)
{
    const int invoice = PaidInvoice();
    const int refunded = PaidInvoice();
    // Sets the status directly, without running a refund; the lookup has nothing but the status to
    // refuse it by.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'REFUNDED' WHERE InvoiceID = ?", {refunded});
    OpenScreen("TICKET_REFUND");

    // Nothing has been typed yet, so this is the lookup with an empty number.
    Click("cmdLookup");
    EXPECT_EQ(msgs.texts, QStringList{"Enter invoice number"});
    msgs.Clear();
    LookUp(InvoiceField(refunded, "DocumentNo"));
    EXPECT_EQ(msgs.texts, QStringList{"Invoice is already REFUNDED."});
    EXPECT_FALSE(Enabled("cmdProcess"));

    LookUp(InvoiceField(invoice, "DocumentNo"));
    msgs.Clear();
    // A reason made of spaces counts as none.
    Reason(QStringLiteral("   "));
    Click("cmdProcess");
    EXPECT_EQ(msgs.texts, QStringList{"Please enter a reason"});
    msgs.Clear();
    Reason(QStringLiteral("Cancelled"));
    // Index -1 leaves the combo without a choice, which the payout mode must refuse.
    Control<QComboBox>("cmbPaymentMethod")->setCurrentIndex(-1);
    Click("cmdProcess");
    EXPECT_EQ(msgs.texts, QStringList{"Select payment method for cash/bank refund"});
    msgs.Clear();
    Choose("cmbPaymentMethod", QStringLiteral("Cash"));
    // With all input valid, the question is reached and answered No: no result message may follow
    // and the invoice stays PAID.
    msgs.answers = {MsgResult::No};
    Click("cmdProcess");
    EXPECT_EQ(msgs.texts.size(), 1) << "only the question";
    EXPECT_EQ(InvoiceField(invoice, "Status"), "PAID");
}

// The help tells the controls the screens have, and no other.
TEST_F(RefundScreenTest, TheHelpDescribesTheRefundAndSettlementScreensAsTheyAre)
{
    ASSERT_NE(OpenScreen("TICKET_REFUND"), nullptr);
    const QString refundHelp = mdlHelp::GetHelpContent(QStringLiteral("TKT_REFUND"));
    // The captions are read from the open screen, so a renamed button fails here until the help
    // names it too.
    for (const char* button : {"cmdLookup", "cmdProcess", "cmdPrint"})
        EXPECT_TRUE(refundHelp.contains(Control<QAbstractButton>(button)->text())) << button;
    auto* modes = Control<QComboBox>("cmbRefundMode");
    // Keeps the text before the first space, the mode's code: an entry written like "VOIDED
    // (cancel before flight)" would give "VOIDED".
    for (int i = 0; i < modes->count(); ++i)
        EXPECT_TRUE(refundHelp.contains(modes->itemText(i).section(QLatin1Char(' '), 0, 0))) << i;
    EXPECT_TRUE(refundHelp.contains(QLatin1String("whole invoice")));
    for (const QString& topic : {QStringLiteral("TKT_REFUND"), QStringLiteral("TKT_LIST"), QStringLiteral("GEN_DAILY")}) {
        const QString text = mdlHelp::GetHelpContent(topic);
        EXPECT_FALSE(text.contains(QLatin1String("press REFUND")) || text.contains(QLatin1String("REFUND button")))
            << topic.toStdString() << ": no invoice screen has a REFUND button";
        EXPECT_FALSE(text.contains(QLatin1String("tick only"), Qt::CaseInsensitive)) << topic.toStdString();
    }
    // Both topics have to use the words the clerk sees, such as the MATCHED shown when nothing is
    // left to pay, and not a column name.
    for (const QString& topic : {QStringLiteral("ACC_SETTLEMENT"), QStringLiteral("TKT_SETTLE")}) {
        const QString text = mdlHelp::GetHelpContent(topic);
        for (const char* word : {"SETTLE INVOICE", "MATCHED", "LOAD (F9)"})
            EXPECT_TRUE(text.contains(QLatin1String(word))) << topic.toStdString() << " " << word;
        EXPECT_FALSE(text.contains(QLatin1String("SettledAmount"))) << topic.toStdString();
    }
}
