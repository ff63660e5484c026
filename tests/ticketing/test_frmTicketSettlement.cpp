/*
 * Tests how sold ticket invoices get paid: from the desk that lists them, in the settlement dialog
 * for one invoice, and through the general receipt entry. The dialog is reached either by
 * cmdSettle on the desk or directly by frmTicketSettlement::ShowFor. As it runs inside that call,
 * each test hands its steps to OnDialog beforehand, and the handler has to end the dialog itself.
 * Afterwards the invoice status, the settlement rows and the gathered messages are checked.
 */
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "receipts/forms/fraPaymentGrid.h"
#include "receipts/forms/frmMoneyEntry.h"
#include "ticketing/forms/frmTicketSettlement.h"
#include <QAbstractButton>
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QDateEdit>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Adds access to controls inside a dialog, which is a window apart from the screen held in form,
// along with reading the desk's list and seeding applied credit.
class SettlementScreenTest : public TicketScreenTest {
public:
    // The settlement dialog's controls, while it shows.
    template <typename T>
    static T* In(QDialog* dialog, const char* name)
    {
        // EXPECT is used because GoogleTest's ASSERT macros need a function returning void. A
        // wrong name or type is reported, and null is still returned to the caller.
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QString LabelIn(QDialog* dialog, const char* name) { return In<QLabel>(dialog, name)->text(); }
    // Enters one payment line the way a clerk does: method, amount, then the add button. The
    // amount is passed as text so that unreadable input can be tried as well.
    static void AddLineIn(QDialog* dialog, const QString& method, const QString& amount)
    {
        auto* methods = In<QComboBox>(dialog, "cmbMethod");
        methods->setCurrentIndex(methods->findText(method));
        In<QLineEdit>(dialog, "txtAmount")->setText(amount);
        In<QAbstractButton>(dialog, "cmdAddLine")->click();
    }
    static void ClickIn(QDialog* dialog, const char* button) { In<QAbstractButton>(dialog, button)->click(); }
    // Gives one column's texts from top to bottom, so comparing with a list checks both the rows
    // present and their order. The tests read column 1 for the number, 6 for applied credit and 7
    // for what is outstanding.
    QStringList DeskColumn(int column) const
    {
        QStringList texts;
        for (int i = 0; i < ListOf("lvwInvoices")->topLevelItemCount(); ++i)
            texts << ListOf("lvwInvoices")->topLevelItem(i)->text(column);
        return texts;
    }
    // The credit of a note applied to the invoice.
    void ApplyCredit(int invoice, const char* amount)
    {
        // The usage row names credit note 0 and no note is created: what counts for the amount due
        // is the usage booked on the invoice.
        Exec("INSERT INTO tbl_CreditNoteUsage (TenantID, CreditNoteID, AppliedInvoiceID, Amount) VALUES (?, 0, ?, ?)",
             {tenant, invoice, QVariant::fromValue(Amt(amount))});
    }
};

} // namespace

TEST_F(SettlementScreenTest, DeskSettlesAnInvoiceSplitOverTwoMethodsAndDropsIt)
{
    const int invoice = SoldInvoice();
    const QString number = InvoiceField(invoice, "DocumentNo");
    // The desk lists invoices by date, so the invoice is moved to today to fall within the period
    // it opens with.
    Exec("UPDATE tbl_TicketInvoice SET DocumentDate = ? WHERE InvoiceID = ?", {db::DateText(QDate::currentDate()), invoice});
    ASSERT_NE(OpenScreen("TICKET_SETTLEMENT"), nullptr);
    ExpectTidyLayout(form);
    EXPECT_EQ(DeskColumn(1), QStringList{number});
    EXPECT_EQ(DeskColumn(7), QStringList{"1,250.00"});
    EXPECT_EQ(Text("lblTotals"), "1 invoice(s) | Total outstanding: 1,250.00");

    Select("lvwInvoices", number, 1);
    OnDialog("frmTicketSettlement", [](QDialog* dialog) {
        ExpectTidyLayout(dialog);
        EXPECT_EQ(LabelIn(dialog, "lblTotalDue"), "1,250.00");
        // The box offers the whole amount due, written without the thousands separator that the
        // labels have.
        EXPECT_EQ(In<QLineEdit>(dialog, "txtAmount")->text(), "1250.00");
        AddLineIn(dialog, "Cash", "1,000.00");
        EXPECT_EQ(In<QLineEdit>(dialog, "txtAmount")->text(), "250.00");
        EXPECT_EQ(LabelIn(dialog, "lblBalance"), "Diff: 250.00");
        // The second line brings the total to 1,250.00, so the difference gives way to MATCHED and
        // nothing more is offered.
        AddLineIn(dialog, "Bank Transfer", "250");
        EXPECT_EQ(LabelIn(dialog, "lblTotalSettled"), "1,250.00");
        EXPECT_EQ(LabelIn(dialog, "lblBalance"), "MATCHED");
        EXPECT_EQ(In<QLineEdit>(dialog, "txtAmount")->text(), "0.00");
        ClickIn(dialog, "cmdSettle");
    });
    Click("cmdSettle");
    EXPECT_TRUE(msgs.Contains("Invoice settled successfully."));
    EXPECT_EQ(InvoiceField(invoice, "Status"), "PAID");
    // One row is stored for each payment line, not one for the invoice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement WHERE InvoiceID = ?", {invoice}), 2);
    EXPECT_TRUE(DeskColumn(1).isEmpty()) << "a paid invoice leaves the desk";
    EXPECT_EQ(Text("lblTotals"), "0 invoice(s) | Total outstanding: 0.00");
}

TEST_F(SettlementScreenTest, SettleRefusesLinesThatDoNotMatchAndStoresNothing)
{
    const int invoice = SoldInvoice();
    // The first four amounts never become a line, so they give two warnings: one on adding, and
    // one on settling with no lines. The last two are added and refused only on settling. The
    // difference is due minus entered: 1,250 - 1,000 = 250, and 1,250 - 1,500 = -250, so an
    // overpayment is refused too.
    const struct {
        const char* amount;
        QStringList warnings;
        const char* balance;
    } cases[] = {
        {"0", {"Enter amount greater than zero", "Add at least one payment line"}, "Diff: 1,250.00"},
        {"ABC", {"The amount \"ABC\" is not a number.", "Add at least one payment line"}, "Diff: 1,250.00"},
        {"1250abc", {"The amount \"1250abc\" is not a number.", "Add at least one payment line"}, "Diff: 1,250.00"},
        {"1.250,00", {"The amount \"1.250,00\" has a comma that does not separate thousands.", "Add at least one payment line"}, "Diff: 1,250.00"},
        {"1,000", {"Settlement total must match invoice total.\r\nDifference: 250.00"}, "Diff: 250.00"},
        {"1,500.00", {"Settlement total must match invoice total.\r\nDifference: -250.00"}, "Diff: -250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The whole list of texts is compared, so those of the case before have to go.
        msgs.Clear();
        OnDialog("frmTicketSettlement", [&c](QDialog* dialog) {
            AddLineIn(dialog, "Cash", QString::fromLatin1(c.amount));
            EXPECT_EQ(LabelIn(dialog, "lblBalance"), c.balance);
            ClickIn(dialog, "cmdSettle");
            // A refused settlement leaves the dialog open; without this click ShowFor would not
            // return.
            ClickIn(dialog, "cmdCancel");
        });
        frmTicketSettlement::ShowFor(invoice, nullptr);
        EXPECT_EQ(msgs.texts, c.warnings);
        EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");
        // Nothing is stored in any case, which is also why one invoice can serve them all.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement"), 0);
    }
}

TEST_F(SettlementScreenTest, CancelledChequeDetailsAddNoLineAndRemoveRenumbers)
{
    const int invoice = SoldInvoice();
    OnDialog("frmTicketSettlement", [](QDialog* dialog) {
        // Registered from within the outer handler, as the cheque dialog opens on top of this one
        // while the Cheque line is being added.
        OnDialog("frmChequeDetail", [](QDialog* cheque) { cheque->reject(); });
        AddLineIn(dialog, "Cheque", "100");
        auto* lines = In<QTreeWidget>(dialog, "lvwLines");
        EXPECT_EQ(lines->topLevelItemCount(), 0);
        AddLineIn(dialog, "Cash", "100");
        AddLineIn(dialog, "Bank Transfer", "200");
        // Removes the Cash line of 100. The Bank Transfer line moves up from number 2 to 1, and
        // the total falls from 300 to 200.
        lines->setCurrentItem(lines->topLevelItem(0));
        ClickIn(dialog, "cmdRemove");
        ASSERT_EQ(lines->topLevelItemCount(), 1);
        EXPECT_EQ(lines->topLevelItem(0)->text(0), "1");
        EXPECT_EQ(lines->topLevelItem(0)->text(1), "Bank Transfer");
        EXPECT_EQ(LabelIn(dialog, "lblTotalSettled"), "200.00");
        dialog->reject();
    });
    frmTicketSettlement::ShowFor(invoice, nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement"), 0);
}

TEST_F(SettlementScreenTest, DialogAndDeskCountWhatIsDueNetOfAppliedCredit)
{
    const int invoice = SoldInvoice();
    Exec("UPDATE tbl_TicketInvoice SET DocumentDate = ? WHERE InvoiceID = ?", {db::DateText(QDate::currentDate()), invoice});
    // Has to be applied before the desk opens and loads its list: 1,250 - 200 leaves 1,050 due.
    ApplyCredit(invoice, "200");
    OpenScreen("TICKET_SETTLEMENT");
    EXPECT_EQ(DeskColumn(6), QStringList{"200.00"});
    EXPECT_EQ(DeskColumn(7), QStringList{"1,050.00"});

    Select("lvwInvoices", InvoiceField(invoice, "DocumentNo"), 1);
    OnDialog("frmTicketSettlement", [](QDialog* dialog) {
        EXPECT_EQ(LabelIn(dialog, "lblTotalDue"), "1,050.00");
        // Pays just what the box offers. MATCHED then shows that the offered amount is net of the
        // credit too; with the gross 1,250 there would be a difference of -200.
        AddLineIn(dialog, "Cash", In<QLineEdit>(dialog, "txtAmount")->text());
        EXPECT_EQ(LabelIn(dialog, "lblBalance"), "MATCHED");
        ClickIn(dialog, "cmdSettle");
    });
    Click("cmdSettle");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "PAID") << msgs.texts.join(" | ").toStdString();
}

TEST_F(SettlementScreenTest, DeskListsOnlySoldInvoicesOfThePeriodWithABalance)
{
    const QDate today = QDate::currentDate();
    // Dates an invoice and returns its number, so the one expected in the list can be kept while
    // the others are only dated.
    const auto dated = [this](int invoice, const QString& when) {
        Exec("UPDATE tbl_TicketInvoice SET DocumentDate = ? WHERE InvoiceID = ?", {when, invoice});
        return InvoiceField(invoice, "DocumentNo");
    };
    // The time of day matters: the period has to include its last day to the end, and comparing
    // with the bare date would lose an invoice of 18:00.
    const QString listed = dated(SoldInvoice(), db::DateText(today) + " 18:00:00");
    // From here on, each invoice fails on one point: dated tomorrow, already paid, not yet sold,
    // or cancelled.
    dated(SoldInvoice(), db::DateText(today.addDays(1)));
    dated(PaidInvoice(), db::DateText(today));
    const int draft = NewInvoice();
    dated(draft, db::DateText(today));
    const int cancelled = SoldInvoice();
    dated(cancelled, db::DateText(today));
    // Only the flag is set and the status is left alone, so the desk has to look at both.
    Exec("UPDATE tbl_TicketInvoice SET IsCancelled = 1 WHERE InvoiceID = ?", {cancelled});

    OpenScreen("TICKET_SETTLEMENT");
    EXPECT_EQ(DeskColumn(1), QStringList{listed});
    EXPECT_EQ(Text("cmbCustomer"), "-- ALL --");
    // The period starts on the first of last month: on 15 March that is 1 February. Going to the
    // first before stepping back avoids the shortening of dates such as 31 March.
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1).addMonths(-1));

    // No row has been selected, so the desk asks for one and opens no dialog.
    Click("cmdSettle");
    EXPECT_EQ(msgs.texts, QStringList{"Select an invoice"});
}

// A QLabel left on its default format shows text that looks like HTML as rich text, so a party
// name could pass for a heading of the dialog. The labels must all be set to plain text.
TEST_F(SettlementScreenTest, APartyNameOfMarkupShowsAsWritten)
{
    const QString markup = QStringLiteral("<h1 style='color:red'>ACCOUNT PAID IN FULL</h1>");
    const int invoice = SoldInvoice();
    Exec("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = (SELECT CustomerPartyID FROM tbl_TicketInvoice "
         "WHERE InvoiceID = ?)",
         {markup, invoice});
    // The checks sit in the handler and would be skipped without a failure if the dialog never
    // came up; the flag catches that.
    bool shown = false;
    OnDialog("frmTicketSettlement", [&](QDialog* dialog) {
        shown = true;
        EXPECT_EQ(LabelIn(dialog, "lblCustomer"), markup);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        dialog->reject();
    });
    frmTicketSettlement::ShowFor(invoice, nullptr);
    EXPECT_TRUE(shown);
}

TEST_F(SettlementScreenTest, LongNamesAndLargeAmountsReadWholeWithinTheDialog)
{
    const int invoice = SoldInvoice();
    // Each balance is the due amount less the 625 entered below, for instance 99,999,999.99 - 625
    // = 99,999,374.99. Names and amounts grow to see whether the dialog still shows them whole.
    const struct {
        const char* name;
        const char* due;
        const char* balance;
    } cases[] = {
        {"SHORT", "1250", "Diff: 625.00"},
        {"A VERY LONG CUSTOMER NAME OF A TRAVEL AGENCY INTERNATIONAL HOLDINGS LIMITED AND ITS COLOMBO BRANCH OFFICE",
         "99999999.99", "Diff: 99,999,374.99"},
        {"X", "9999999999999.99", "Diff: 9,999,999,999,374.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = (SELECT CustomerPartyID FROM tbl_TicketInvoice "
             "WHERE InvoiceID = ?)",
             {QString::fromLatin1(c.name), invoice});
        Exec("UPDATE tbl_TicketInvoice SET TotalSelling = ? WHERE InvoiceID = ?",
             {QVariant::fromValue(Amt(c.due)), invoice});
        OnDialog("frmTicketSettlement", [&c](QDialog* dialog) {
            AddLineIn(dialog, "Cash", QStringLiteral("625"));
            // Lets pending layout work finish, so that the width and the cut texts are measured on
            // the dialog as it ends up.
            QApplication::processEvents();
            EXPECT_EQ(LabelIn(dialog, "lblBalance"), c.balance);
            EXPECT_LE(dialog->width(), 800);
            EXPECT_EQ(ScreenChecks::CutTexts(dialog), QStringList());
            ClickIn(dialog, "cmdCancel");
        });
        frmTicketSettlement::ShowFor(invoice, nullptr);
    }
}

TEST_F(SettlementScreenTest, ReceiptsTakenBeforeSettleTheInvoiceAndASettledOneAsksForNothing)
{
    const int invoice = SoldInvoice();
    // A receipt of the same customer over the full 1,250, taken as GENERAL and so not tied to any
    // invoice.
    Exec("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, PartyID, ReferenceType, TotalAmount, IsCancelled) "
         "VALUES (?, 'RCP-1', '2026-03-05', ?, 'GENERAL', 1250, 0)",
         {tenant, customer});
    const QString question = QStringLiteral("The customer holds receipts of 1,250.00 not yet applied to an invoice.\r\n"
                                            "Apply them to this invoice?");
    // Declined: the whole amount is asked for, the receipt stays the customer's.
    msgs.questions = MsgResult::No;
    OnDialog("frmTicketSettlement", [](QDialog* dialog) {
        QApplication::processEvents();
        EXPECT_EQ(LabelIn(dialog, "lblTotalDue"), "1,250.00");
        ClickIn(dialog, "cmdCancel");
    });
    frmTicketSettlement::ShowFor(invoice, nullptr);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketReceiptApply"), 0);

    msgs.Clear();
    msgs.questions = MsgResult::Yes;
    // No handler is registered this time: after Yes the receipt covers everything due, and the
    // invoice is settled without the dialog being filled in.
    frmTicketSettlement::ShowFor(invoice, nullptr);
    EXPECT_EQ(msgs.texts, QStringList({question, "Invoice settled from the customer's receipts."}));
    EXPECT_EQ(InvoiceField(invoice, "Status"), "PAID");
    // The receipt pays, so there must be neither a settlement line nor a ledger entry for a
    // settlement; either would count the money twice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_SETTLE'"), 0);

    msgs.Clear();
    // The invoice is paid by now. The dialog still opens, but shows 0.00 due, puts SETTLED in
    // place of a difference and takes no input.
    OnDialog("frmTicketSettlement", [](QDialog* dialog) {
        QApplication::processEvents();
        EXPECT_EQ(LabelIn(dialog, "lblTotalDue"), "0.00");
        EXPECT_EQ(LabelIn(dialog, "lblTotalSettled"), "1,250.00");
        EXPECT_EQ(LabelIn(dialog, "lblBalance"), "SETTLED");
        EXPECT_FALSE(In<QAbstractButton>(dialog, "cmdSettle")->isEnabled());
        EXPECT_FALSE(In<QLineEdit>(dialog, "txtAmount")->isEnabled());
        ClickIn(dialog, "cmdCancel");
    });
    frmTicketSettlement::ShowFor(invoice, nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(SettlementScreenTest, TheReceiptEntrySavesAReceiptNamingTicketInvoicesThroughTicketing)
{
    // The rights are granted before the screens that need them are opened.
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD", "PAYMENT_VIEW"});
    ASSERT_NE(OpenScreen("PAYMENT"), nullptr);
    EXPECT_EQ(Control<QComboBox>("cmbReferenceType")->findText(QStringLiteral("TICKET_INVOICE")), -1)
        << "a payment pays no ticket invoice";

    const int invoice = SoldInvoice();
    const QString number = InvoiceField(invoice, "DocumentNo");
    ASSERT_NE(OpenScreen("RECEIPT"), nullptr);
    auto* parties = Control<QComboBox>("cmbParty");
    parties->setCurrentIndex(parties->findData(customer));
    Choose("cmbReferenceType", QStringLiteral("TICKET_INVOICE"));
    Type("txtReference", number);
    // Above what the invoice owes: the clerk is told first, and No saves nothing.
    form->findChild<fraPaymentGrid*>()->SetLines({Payment(bank, "1300", QStringLiteral("BANK"))});
    // 1,300 against the 1,250 owed leaves 50 over, the figure the question has to name.
    msgs.answers = {MsgResult::No};
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"The receipt of 1,300.00 is above what the invoices owe (1,250.00): 50.00 stays "
                                      "on the customer's account as credit.\nSave it?"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}), 0);
    msgs.Clear();
    // SetLines replaces the lines already there; added to the 1,300 before, this would bring the
    // question up again.
    form->findChild<fraPaymentGrid*>()->SetLines({Payment(bank, "1250", QStringLiteral("BANK"))});
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    EXPECT_EQ(InvoiceField(invoice, "Status"), "PAID");
    // This tenant has no other receipt, so the highest ID is the one just saved.
    const int receipt = ExecScalar(QStringLiteral("SELECT MAX(ReceiptID) FROM tbl_Receipt WHERE TenantID = ?"), {tenant}).toInt();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketReceiptApply WHERE ReceiptID = ? AND InvoiceID = ?", {receipt, invoice}), 1);

    // Opened again, the receipt shows the invoices it pays; a number not known saves nothing.
    ASSERT_TRUE(qobject_cast<frmMoneyEntry*>(form.data())->LoadDocument(receipt));
    EXPECT_EQ(Text("txtReference"), number);
    msgs.Clear();
    // The form is reused and only party, reference and payment are entered again; the message
    // below shows that the reference is still taken as a ticket invoice.
    qobject_cast<frmMoneyEntry*>(form.data())->NewRecord();
    parties->setCurrentIndex(parties->findData(customer)); // NEW starts without a party
    Type("txtReference", QStringLiteral("TKT-NONE"));
    form->findChild<fraPaymentGrid*>()->SetLines({Payment(bank, "10", QStringLiteral("BANK"))});
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Ticket invoice TKT-NONE not found"});
    // The one receipt counted is the one saved before.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ?", {tenant}), 1);
}
