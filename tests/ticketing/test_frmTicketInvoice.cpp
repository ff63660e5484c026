/*
 * Drives the ticket invoice screen as a clerk does, with clicks, typed text, function keys and
 * dialogs, and compares labels, messages and tables. An invoice starts as a saved header in DRAFT;
 * the first ticket or service line added on the screen posts it to the ledger and makes it SOLD,
 * and deleting it then voids it. Most tests start from SavedHeader or SoldThroughScreen and work
 * on the widget held in form. Dialog handlers and scripted answers must be in place before the
 * click that needs them, since the click returns only when the dialog is closed.
 */
#include "FaultSweep.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "ticketing/mdlCreditNoteApply.h"
#include "ticketing/forms/frmTicketSettlement.h"
#include "ticketing/mdlTicketItem.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

class TicketInvoiceScreenTest : public TicketScreenTest {
public:
    // Leaves a fare box, as the user moving on does, so the figures follow it.
    void LeaveFareBox() const
    {
        // Text set by a program does not make a line edit report that editing has finished; losing
        // the focus does. The fare box therefore gets the focus first and then passes it on.
        Control<QLineEdit>("txtMarketFare")->setFocus();
        Control<QLineEdit>("txtPaxName")->setFocus();
    }
    QString Badge() const { return Text("lblStatusBadge"); }
    int Lines() const { return ListOf("lvwItems")->topLevelItemCount(); }
    // A saved header with the standard line added through the Ticket tab.
    int SoldThroughScreen()
    {
        // The steps depend on each other: a ticket line is refused until the header is saved, and
        // the line's boxes are on the Ticket tab. The screen is left on that tab with the boxes
        // cleared.
        const int invoice = SavedHeader();
        ClickLabel("lblTabTicket");
        TypeStandardLine();
        Click("cmdAddItem");
        return invoice;
    }
};

} // namespace

TEST_F(TicketInvoiceScreenTest, NewHeaderIsNumberedShownAndOpensTheInvoiceCommands)
{
    ASSERT_NE(OpenScreen("TICKET_INVOICE"), nullptr);
    EXPECT_EQ(form->windowTitle(), " Ticket Invoice");
    ExpectTidyLayout(form);
    // These four work on a stored invoice, so they stay disabled until the header has been saved.
    for (const char* command : {"cmdSettlement", "cmdPrint", "cmdEmail", "cmdDelete"})
        EXPECT_FALSE(Enabled(command)) << command;

    // Saving without a customer is refused with a message, and no invoice row is left behind.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Please select a customer"});
    EXPECT_EQ(Invoices(), 0);

    Choose("cmbCustomer", QStringLiteral("ACME TRAVELLER"));
    Type("txtReference", QStringLiteral("REF-9"));
    Click("cmdSave");
    ASSERT_EQ(Invoices(), 1);
    // The number is given by the save; nothing was typed into the box.
    const QString number = Text("txtDocNo");
    EXPECT_TRUE(number.startsWith("INV-")) << number.toStdString();
    EXPECT_EQ(Text("lblFormTitle"), "Invoice " + number);
    EXPECT_EQ(Badge(), "DRAFT");
    EXPECT_TRUE(msgs.Contains("Invoice header saved."));
    for (const char* command : {"cmdSettlement", "cmdPrint", "cmdEmail", "cmdDelete"})
        EXPECT_TRUE(Enabled(command)) << command;
}

TEST_F(TicketInvoiceScreenTest, FirstTicketLineSellsTheInvoiceWithTheLiveFigures)
{
    const int invoice = SavedHeader();
    ClickLabel("lblTabTicket");
    ExpectTidyLayout(form);
    TypeStandardLine();
    // The three figures below are worked out when a fare box is left, so this must come before
    // they are read.
    LeaveFareBox();
    EXPECT_EQ(Text("lblSupplierAmt"), "117.00");
    EXPECT_EQ(Text("lblSellingPrice"), "127.50");
    EXPECT_EQ(Text("lblProfit"), "4.50");

    Click("cmdAddItem");
    EXPECT_EQ(msgs.texts.last(), "Ticket item added to invoice.");
    // Adding the line is enough to sell the invoice; no further command is pressed. The badge and
    // the stored status are both checked, so the screen cannot drift from the table.
    EXPECT_EQ(Badge(), "SOLD");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");
    ASSERT_EQ(Lines(), 1);
    QTreeWidgetItem* row = ListOf("lvwItems")->topLevelItem(0);
    // The number was typed as 176-1000000001; the dash is dropped before it is stored and listed.
    EXPECT_EQ(row->text(2), "1761000000001");
    EXPECT_EQ(row->text(5), "117.00");
    EXPECT_EQ(row->text(7), "127.50");
    EXPECT_EQ(Text("txtTicketNo"), "") << "the tab is cleared for the next line";
}

TEST_F(TicketInvoiceScreenTest, ATicketNumberAlreadyIssuedIsAskedBeforeItIsTakenAgain)
{
    SoldThroughScreen();
    const QString number = Text("txtDocNo");
    // The same ticket number again, on the same invoice that already holds it.
    TypeStandardLine();
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdAddItem");
    // Stops here when nothing was asked, because first() on an empty list is not allowed.
    ASSERT_FALSE(msgs.texts.isEmpty());
    EXPECT_EQ(msgs.texts.first(), "Ticket number 176-1000000001 is already issued on " + number
                                      + ".\nTake it on this invoice too?");
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Text("txtTicketNo"), "176-1000000001"); // kept for a correction

    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    // Pressed again without retyping, so this also proves that the answer No left the whole line
    // in its boxes.
    Click("cmdAddItem");
    EXPECT_EQ(Lines(), 2);
}

TEST_F(TicketInvoiceScreenTest, TypedAmountsAreReadWithTheirThousandsSeparators)
{
    SavedHeader();
    ClickLabel("lblTabTicket");
    TypeStandardLine();
    Type("txtMarketFare", QStringLiteral("1,250"));
    LeaveFareBox();
    // The standard line costs 17.00 on top of its fare, 117.00 on 100, so a fare of 1,250 gives
    // 1,267.00. Reading only up to the comma would give 18.00.
    EXPECT_EQ(Text("lblSupplierAmt"), "1,267.00");
    Click("cmdAddItem");
    const int item = Count("SELECT MAX(ItemID) FROM tbl_TicketItem");
    // Compared as money, so the number of decimals in the stored text does not matter.
    EXPECT_EQ(Amt(LineField(item, "MarketFare").toLatin1().constData()), Amt("1250"));
}

// A 20-digit amount is too large for money: the line is refused with the invoice left as it
// was, never added and posted as 0.00 (nor a huge discount taken as none).
TEST_F(TicketInvoiceScreenTest, ATwentyDigitAmountIsRefusedNeverAddedAsZero)
{
    const int invoice = SavedHeader();
    ClickLabel("lblTabTicket");
    // Holds the lines, the ledger and the invoice's status and total as text, so that a change in
    // any of them shows up when the snapshot is taken again.
    const QString before = SnapshotOf({"SELECT * FROM tbl_TicketItem", "SELECT * FROM tbl_Ledger",
                                       "SELECT InvoiceID, Status, TotalSelling FROM tbl_TicketInvoice"});
    for (const char* box : {"txtMarketFare", "txtDiscount"}) {
        // Typed afresh on each round, so that just one box holds the figure that is too large: the
        // fare first, then the discount.
        TypeStandardLine();
        Type(box, QStringLiteral("12345678901234567890"));
        msgs.Clear();
        Click("cmdAddItem");
        // The whole log is compared, so the refusal comes alone and no message of success follows
        // it.
        EXPECT_EQ(msgs.texts, QStringList{"The amount is beyond 99,999,999,999,999.99, the largest the books hold."}) << box;
        EXPECT_EQ(Lines(), 0) << box;
        EXPECT_EQ(Badge(), "DRAFT");
        EXPECT_EQ(SnapshotOf({"SELECT * FROM tbl_TicketItem", "SELECT * FROM tbl_Ledger",
                              "SELECT InvoiceID, Status, TotalSelling FROM tbl_TicketInvoice"}),
                  before)
            << box;
    }
    // The same line with amounts that fit is added and posted.
    TypeStandardLine();
    // Shows that the refusals left the screen usable: the same invoice still takes a line, at its
    // usual price of 127.50.
    Click("cmdAddItem");
    EXPECT_EQ(msgs.texts.last(), "Ticket item added to invoice.");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");
    EXPECT_EQ(Amt(InvoiceField(invoice, "TotalSelling").toLatin1().constData()), Amt("127.50"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_INV' AND RefID = ? AND Debit = 127.5",
                    {invoice}),
              1);
}

TEST_F(TicketInvoiceScreenTest, AddToInvoiceRefusesIncompleteLinesAndSavesNothing)
{
    // The first case has no saved header, so the complete line is refused for that reason. The
    // other two have a header and lack one required field each.
    const struct {
        bool header;
        const char* emptied;
        const char* warning;
    } cases[] = {
        {false, nullptr, "Save invoice header first (Save button on toolbar)."},
        {true, "txtTicketNo", "Ticket number is required"},
        {true, "txtPaxName", "Passenger name is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        if (c.header)
            SavedHeader();
        else
            OpenScreen("TICKET_INVOICE");
        ClickLabel("lblTabTicket");
        TypeStandardLine();
        // Two blanks instead of nothing, since a field of blanks alone must count as empty.
        if (c.emptied)
            Type(c.emptied, QStringLiteral("  "));
        msgs.Clear();
        Click("cmdAddItem");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.warning)});
        // Counted on every round, so a refusal that still stored the line is caught under the case
        // that caused it.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 0);
    }
}

TEST_F(TicketInvoiceScreenTest, EditingALineShowsWhatItStoredAndRewritesIt)
{
    const int invoice = SoldThroughScreen();
    const int item = Count("SELECT MAX(ItemID) FROM tbl_TicketItem");
    // Written past the screen, with values unlike the typed ones, so the boxes can show them only
    // by reading the stored line.
    Exec("UPDATE tbl_TicketItem SET TravelClass = 'C', TicketType = 'EMD', GDS = 'LEGACY-X', IssueDate = '2026-02-01', "
         "TravelDate = '2026-04-10', ReturnDate = '2026-04-20', AgentPartyID = ? WHERE ItemID = ?",
         {agent, item});
    ClickLabel("lblTabMaster");
    // Raises the list's double-click signal directly; the row that is passed decides which line is
    // opened.
    emit ListOf("lvwItems")->itemDoubleClicked(ListOf("lvwItems")->topLevelItem(0), 0);

    EXPECT_EQ(Text("txtTicketNo"), "1761000000001");
    // The table holds the bare code C, and the box shows the entry that belongs to it.
    EXPECT_EQ(Text("cmbTravelClass"), "C - Business Discount");
    EXPECT_EQ(Text("cmbTicketType"), "EMD");
    EXPECT_EQ(Text("cmbGDS"), "LEGACY-X") << "a stored value the list lacks is shown as stored";
    EXPECT_EQ(Text("cmbAgent"), "SUB AGENT");
    EXPECT_EQ(Control<QDateEdit>("dtpIssueDate")->date(), QDate(2026, 2, 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTravelDate")->date(), QDate(2026, 4, 10));
    EXPECT_EQ(Control<QDateEdit>("dtpReturnDate")->date(), QDate(2026, 4, 20));
    EXPECT_EQ(Text("lblSellingPrice"), "127.50");

    Type("txtPaxName", QStringLiteral("ROE/JANE MS"));
    // With the service fee at 20 the selling price rises by 10, from 127.50 to the 137.5 checked
    // below.
    Type("txtServiceFee", QStringLiteral("20"));
    Click("cmdAddItem");
    // The button that adds a line rewrites the one being edited, so the count stays at 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 1);
    EXPECT_EQ(LineField(item, "PaxName"), "ROE/JANE MS");
    // The invoice's total follows the edit and takes the new price in place of the old one, not on
    // top of it.
    EXPECT_EQ(Amt(InvoiceField(invoice, "TotalSelling").toLatin1().constData()), Amt("137.5"));
    EXPECT_EQ(ListOf("lvwItems")->topLevelItem(0)->text(3), "ROE/JANE MS");
}

// Agent Comm starts empty: left so the agent's rate applies, a typed 0 stays 0.
TEST_F(TicketInvoiceScreenTest, AgentCommTypedZeroStaysZeroAndLeftEmptyTakesTheAgentsRate)
{
    // The rate must be in place before the lines are added, because the line left empty takes its
    // commission from it.
    Exec("UPDATE tbl_Party SET CommissionPercent = 5 WHERE PartyID = ?", {agent});
    const int invoice = SavedHeader();
    ClickLabel("lblTabTicket");
    EXPECT_EQ(Text("txtAgentComm"), "");
    const struct {
        const char* ticket;
        const char* typed;
        const char* stored;
    } lines[] = {{"176-1000000001", "0", "0"}, {"176-1000000002", "", "5"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.ticket);
        TypeStandardLine(QString::fromLatin1(line.ticket));
        Choose("cmbAgent", QStringLiteral("SUB AGENT"));
        Type("txtAgentComm", QString::fromLatin1(line.typed));
        Click("cmdAddItem");
        // Cleared to empty and not to 0, because a 0 would count as typed and deny the agent a
        // commission on the next line.
        EXPECT_EQ(Text("txtAgentComm"), "") << "the cleared line leaves it to the agent's rate";
    }
    for (const auto& line : lines) {
        // Tickets are stored without the dash, so the key has to lose it to find the line.
        const QString key = QString::fromLatin1(line.ticket).remove(QLatin1Char('-'));
        EXPECT_EQ(Currency::FromString(ExecScalar("SELECT AgentCommission FROM tbl_TicketItem WHERE TicketNo = ?", {key})
                                           .toString()),
                  Amt(line.stored))
            << line.ticket;
    }
    // Two lines with an agent but one commission record: the line with a commission of 0 makes
    // none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission c JOIN tbl_TicketItem i ON i.ItemID = c.SourceID "
                    "WHERE i.InvoiceID = ?",
                    {invoice}),
              1);
}

TEST_F(TicketInvoiceScreenTest, DeleteLineIsRefusedOnASoldInvoiceAndDeleteVoidsIt)
{
    const int invoice = SoldThroughScreen();
    msgs.Clear();
    // The command works on the selected line, so one is selected first; otherwise the status would
    // not be what stops it.
    ListOf("lvwItems")->setCurrentItem(ListOf("lvwItems")->topLevelItem(0));
    Click("cmdDeleteLine");
    ASSERT_EQ(msgs.texts.size(), 1) << "refused before any question";
    EXPECT_TRUE(msgs.texts.first().startsWith("Cannot delete line from invoice with status 'SOLD'."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE COALESCE(IsDeleted, 0) = 0"), 1);

    msgs.Clear();
    // Voiding asks first, and No must leave the invoice as it was.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");

    // The one scripted answer has been used up, and this time the question is answered so that the
    // voiding goes on.
    Click("cmdDelete");
    EXPECT_TRUE(msgs.Contains("Invoice voided successfully."));
    // The invoice stays in the table as VOIDED, while the screen goes back to an empty form with
    // nothing left to delete.
    EXPECT_EQ(InvoiceField(invoice, "Status"), "VOIDED");
    EXPECT_EQ(Text("txtDocNo"), "");
    EXPECT_EQ(Lines(), 0);
    EXPECT_FALSE(Enabled("cmdDelete"));
}

TEST_F(TicketInvoiceScreenTest, DeleteLineSoftDeletesALineOfADraftInvoice)
{
    const int invoice = SavedHeader();
    // Zero asks for a new line; the save puts the new ID here for the checks below.
    int item = 0;
    QString message;
    // A line kept on a draft (saved without the commit), as the bulk import leaves them.
    ASSERT_TRUE(mdlTicketItem::SaveTicketItem(item, invoice, {{"TicketNo", "1"}, {"AirlineID", airline},
                                                              {"SupplierPartyID", supplier}, {"PaxName", "A"}},
                                              message));
    // Called by name through Qt's meta-object, since form is held as a plain widget. A new name or
    // parameter type for LoadInvoice would still compile and only fail here when the test runs.
    QMetaObject::invokeMethod(form.data(), "LoadInvoice", Q_ARG(int, invoice));
    ListOf("lvwItems")->setCurrentItem(ListOf("lvwItems")->topLevelItem(0));
    // The answer to the prompt for a reason, found again below in DeleteReason.
    msgs.inputs = {QStringLiteral("TYPO")};
    Click("cmdDeleteLine");
    EXPECT_TRUE(msgs.Contains("Line deleted successfully."));
    // The row is only marked as deleted and keeps its reason, but the list on the screen no longer
    // shows it.
    EXPECT_EQ(LineField(item, "IsDeleted"), "1");
    EXPECT_EQ(LineField(item, "DeleteReason"), "TYPO");
    EXPECT_EQ(Lines(), 0);
}

// The printed invoice's payment status is what the books hold as paid on it: a credit note
// applied to it pays it as a settlement does.
TEST_F(TicketInvoiceScreenTest, ThePrintedInvoiceCountsACreditNoteAppliedToItAsPaid)
{
    ASSERT_TRUE(mdlSeedPrintTemplates::SeedTenantTemplates(tenant));
    const int invoice = SoldThroughScreen();
    // The note is worth exactly the 127.50 of the standard line, so applying it leaves nothing
    // open on the invoice.
    const int note = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, Amount, UsedAmount, "
                            "BalanceAmount, Status) VALUES (?, 'CN-T', ?, 127.50, 0, 127.50, 'ACTIVE')",
                            {tenant, customer}, "CreditNoteID");
    QString message;
    ASSERT_TRUE(mdlCreditNoteApply::ApplyCreditNote(note, invoice, Amt("127.50"), message)) << message.toStdString();
    QString page;
    // Catches the print job and reads its file within the call. Tags are removed so that only the
    // words of the page are searched. The receiver writes to a local of this test, so the previous
    // one is put back straight after the print.
    const auto previous = mdlPrintEngine::SetJobReceiver([&page](const mdlPrintEngine::PrintJob& job) {
        QFile file(job.filePath);
        if (file.open(QIODevice::ReadOnly))
            page = QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    });
    msgs.Clear();
    Click("cmdPrint");
    mdlPrintEngine::SetJobReceiver(previous);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("PAID"))) << page.toStdString();
    // Needed beside the check above, because the text UNPAID contains PAID and would satisfy it.
    EXPECT_FALSE(page.contains(QStringLiteral("UNPAID"))) << page.toStdString();
}

TEST_F(TicketInvoiceScreenTest, FunctionKeysSavePrintSettleAndClose)
{
    OpenScreen("TICKET_INVOICE");
    // On an unsaved invoice F9 does nothing, F7 asks for a save, and F6 tries the save and meets
    // the missing customer.
    Key(Qt::Key_F9);
    EXPECT_TRUE(msgs.texts.isEmpty()) << "no settlement for a new invoice";
    Key(Qt::Key_F7);
    EXPECT_EQ(msgs.texts, QStringList{"Save the invoice first."});
    msgs.Clear();
    Key(Qt::Key_F6);
    EXPECT_EQ(msgs.texts, QStringList{"Please select a customer"});

    Choose("cmbCustomer", QStringLiteral("ACME TRAVELLER"));
    Key(Qt::Key_F6);
    EXPECT_EQ(Invoices(), 1);
    bool settlementShown = false;
    // Set before F9 is pressed, because the key press does not return until the settlement dialog
    // is closed, which the handler does.
    OnDialog("frmTicketSettlement", [&](QDialog* dialog) {
        settlementShown = true;
        dialog->reject();
    });
    Key(Qt::Key_F9);
    EXPECT_TRUE(settlementShown);

    Key(Qt::Key_Escape);
    // Closing may delete the form or just hide it. The guarded pointer turns null in the first
    // case, so both count as closed.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST_F(TicketInvoiceScreenTest, TaxBoxRefusesATextThatIsNoNumberOnEnter)
{
    SavedHeader();
    ClickLabel("lblTabTicket");
    auto* tax = Control<QLineEdit>("txtTax");
    tax->setFocus();
    // Put in without key presses, so handling of single keys has no chance to drop the second
    // point before Enter is pressed.
    tax->setText(QStringLiteral("1.2.3"));
    Key(Qt::Key_Return);
    EXPECT_EQ(msgs.texts, QStringList{"Please enter a valid number."});
    // The focus has not moved on to the next box, so the wrong text can be corrected at once.
    EXPECT_TRUE(tax->hasFocus());
}

TEST_F(TicketInvoiceScreenTest, BookingLinesNeedTheCreateRightAndAnInvoiceThatTakesLines)
{
    OpenScreen("TICKET_INVOICE");
    ClickLabel("lblTabService");
    EXPECT_EQ(msgs.texts, QStringList{"Save the invoice header first before adding service lines."});

    const int invoice = SavedHeader();
    // Changed in the table while the screen still shows the invoice as a draft, so the refusal
    // must come from the stored status.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'PAID' WHERE InvoiceID = ?", {invoice});
    ClickLabel("lblTabHotel");
    EXPECT_EQ(msgs.texts, QStringList{"Lines can be changed only on a DRAFT or SOLD invoice"});

    // Back to a status that takes lines, so that only the missing right can stop the next attempt.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'DRAFT' WHERE InvoiceID = ?", {invoice});
    RevokeAll();
    // The right to view is given back alone; without the right to create, the service tab must
    // refuse.
    Grant({"TICKET_INVOICE_VIEW"});
    msgs.Clear();
    ClickLabel("lblTabService");
    // The expected text comes from the permission module, so the test follows its wording and
    // checks which right is named.
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Add, "TICKET_INVOICE_CREATE")});
}

TEST_F(TicketInvoiceScreenTest, AServiceLineSavedInItsDialogPostsTheInvoice)
{
    Grant({"SERVICETYPE_CREATE"});
    Insert("INSERT INTO tbl_ServiceType (TenantID, TypeName, Category, DefaultPrice, IsActive) "
           "VALUES (?, 'VISA', 'DOCUMENT', 150, 1)",
           {tenant}, "ServiceTypeID");
    const int invoice = SavedHeader();
    // The handler fills in and saves the dialog while the label click below is still waiting for
    // it to close.
    OnDialog("frmServiceLineEntry", [](QDialog* dialog) {
        auto* type = dialog->findChild<QComboBox*>("cmbServiceType");
        type->setCurrentIndex(type->findText("VISA [DOCUMENT]"));
        // A change of index by program does not raise activated, which Qt keeps for a choice by
        // the user, so it is raised here by hand.
        emit type->activated(type->currentIndex());
        auto* supplierBox = dialog->findChild<QComboBox*>("cmbSupplier");
        supplierBox->setCurrentIndex(supplierBox->findText("SKY CONSOLIDATOR"));
        dialog->findChild<QLineEdit*>("txtSelling")->setText("200");
        dialog->findChild<QAbstractButton*>("cmdSave")->click();
    });
    ClickLabel("lblTabService");
    EXPECT_EQ(InvoiceField(invoice, "Status"), "SOLD");
    EXPECT_EQ(Badge(), "SOLD");
    EXPECT_EQ(Lines(), 1);
    // The invoice's two ledger rows show that a service line posts it just as a ticket line does.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_INV' AND RefID = ?", {invoice}), 2);
}

TEST_F(TicketInvoiceScreenTest, EmailNamesTheInvoiceWithoutPromisingAnAttachment)
{
    Grant({"TICKET_EMAIL"});
    const int invoice = SavedHeader();
    // The customer has no address yet, so the command stops with a message before it tries to
    // send.
    Click("cmdEmail");
    EXPECT_EQ(msgs.texts, QStringList{"Customer has no email on file."});

    Exec("UPDATE tbl_Party SET Email = 'acme@example.org' WHERE PartyID = ?", {customer});
    msgs.Clear();
    Click("cmdEmail");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Email failed: ")) << "no gateway in the test database";
    // The send fails, but the attempt is logged with its text, and that is where the wording can
    // be read.
    const QString sent = ExecScalar("SELECT MessageSent FROM tbl_NotificationLog WHERE ActionKey = 'TICKET_INVOICE' "
                                    "AND RecipientAddress = 'acme@example.org'")
                             .toString();
    EXPECT_TRUE(sent.contains("Invoice No: " + InvoiceField(invoice, "DocumentNo"))) << sent.toStdString();
    // Part of the word, in any case, so attached and attachment are caught alike.
    EXPECT_FALSE(sent.contains("attach", Qt::CaseInsensitive)) << sent.toStdString();
}

TEST_F(TicketInvoiceScreenTest, EachScreenNeedsItsRight)
{
    // Made while the rights are still held; the last step needs an invoice to open the settlement
    // for.
    const int sold = SoldInvoice();
    RevokeAll();
    const struct {
        const char* menuKey;
        const char* denied;
    } screens[] = {
        {"TICKET_INVOICE", "Access Denied: This needs the right \"View Ticket Invoices\" (TICKET_INVOICE_VIEW). No role holds it yet."},
        {"TICKET_SETTLEMENT", "Access Denied: This needs the right \"View Settlements\" (SETTLEMENT_VIEW). No role holds it yet."},
        {"TICKET_REFUND", "Access Denied: This needs the right \"Refund Ticket Invoice\" (TICKET_REFUND). No role holds it yet."},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.menuKey);
        msgs.Clear();
        // A refused screen is not created at all, and the message names the one right that is
        // lacking.
        EXPECT_EQ(OpenMenuRow(s.menuKey), nullptr);
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(s.denied)});
    }
    msgs.Clear();
    // This opens the settlement without the menu, so the right has to be checked on this way in
    // too.
    frmTicketSettlement::ShowFor(sold, nullptr);
    EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
}

TEST_F(TicketInvoiceScreenTest, TypedLettersBecomeCapitalsExceptInNarrationAndFootnote)
{
    OpenScreen("TICKET_INVOICE");
    // The same four keys go into each box. The reference turns them into capitals, while the two
    // free texts keep them as typed.
    const struct {
        const char* box;
        const char* shown;
    } cases[] = {{"txtReference", "AB-1"}, {"txtNarration", "ab-1"}, {"txtFootnote", "ab-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = Control<QLineEdit>(c.box);
        box->setFocus();
        // Sends real key presses to the box, as typing by a clerk would.
        QTest::keyClicks(box, QStringLiteral("ab-1"));
        EXPECT_EQ(box->text(), c.shown);
    }
}

// A line that cannot be is refused on the screen in words, and no line is added.
TEST_F(TicketInvoiceScreenTest, ALineThatCannotBeIsRefusedInWords)
{
    SavedHeader();
    ClickLabel("lblTabTicket");
    // One fault in each case: a negative fare with a ticket number in digits, then a number with
    // letters and a fare that is fine.
    const struct {
        const char* ticket;
        const char* fare;
        QString message;
    } cases[] = {
        {"176-1000000009", "-500",
         QStringLiteral("Market Fare cannot be below 0 (-500.00 was typed); a refund or an ADM takes money back.")},
        {"220-ABC4567890", "500",
         QStringLiteral("Ticket number \"220-ABC4567890\" is not a ticket number: it is written in digits only (blanks "
                        "and dashes between them aside).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticket);
        TypeStandardLine(QString::fromLatin1(c.ticket));
        Type("txtMarketFare", QString::fromLatin1(c.fare));
        msgs.Clear();
        Click("cmdAddItem");
        // Looks for the reason within all that was said, so other words around it do not matter.
        EXPECT_TRUE(msgs.texts.join(u'|').contains(c.message)) << msgs.texts.join(u'|').toStdString();
        EXPECT_EQ(Lines(), 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 0);
}

// The invoice being typed stays when the Airlines screen is opened from the menu: the clerk is
// asked first, and "No" keeps the invoice, though only its customer was chosen; a saved one
// closes without a question.
TEST_F(TicketInvoiceScreenTest, OpeningAnotherScreenFromTheMenuKeepsTheInvoiceBeingTyped)
{
    Grant({QStringLiteral("AIRLINE_VIEW")});
    ASSERT_NE(OpenScreen("TICKET_INVOICE"), nullptr);
    // Kept apart from form, which the tests use for the screen in hand. It turns null if the
    // invoice screen is deleted, which is what must not happen here.
    QPointer<QWidget> invoice = form;
    auto* customer = Control<QComboBox>("cmbCustomer");
    customer->setFocus();
    // A key press chooses the customer as a clerk would, and the check below makes sure that the
    // key did pick one.
    QTest::keyClick(customer, Qt::Key_Down);
    ASSERT_GE(customer->currentIndex(), 0);
    msgs.Clear();
    // Sets the answer for questions in general, not a queue of single answers, so it still holds
    // at the second attempt below.
    msgs.questions = MsgResult::No;
    OpenMenuRow("AIRLINE");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("What you typed on this screen is not saved.")))
        << msgs.texts.join(" | ").toStdString();
    ASSERT_FALSE(invoice.isNull());
    EXPECT_TRUE(invoice->isVisible());
    EXPECT_EQ(invoice->findChild<QComboBox*>("cmbCustomer")->currentText(), customer->currentText());

    // Click works on form, so it is pointed at the invoice again before the save.
    form = invoice;
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains("Invoice header saved.")) << msgs.texts.join(" | ").toStdString();
    msgs.Clear();
    // The answer is still No, so any question would have kept the invoice open; the screen opens
    // because nothing is asked.
    EXPECT_NE(OpenMenuRow("AIRLINE"), nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// A number typed into Document No with Enter opens that invoice of the tenant; one not found
// is said so and the screen stays as it was; another tenant's number opens nothing.
TEST_F(TicketInvoiceScreenTest, ATypedInvoiceNumberAndEnterOpensIt)
{
    SoldThroughScreen();
    const QString sold = Text("txtDocNo");
    // Empties the screen, so that the lines shown later can only come from the number typed.
    Click("cmdNew");
    EXPECT_EQ(Text("txtDocNo"), "");
    // This number exists in the table but under another tenant, so a search by number alone would
    // wrongly open it.
    Exec("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, Status) VALUES (?, 'INV-FOREIGN', 'DRAFT')",
         {AddTenant("OTHER")});
    // The two numbers that cannot be opened come first, while the screen is empty. The last is the
    // sold invoice's own number in small letters, which must still find it.
    const struct {
        QString typed;
        const char* told; // empty: opened
    } cases[] = {
        {QStringLiteral("INV-NONE"), "Invoice INV-NONE not found."},
        {QStringLiteral("INV-FOREIGN"), "Invoice INV-FOREIGN not found."},
        {sold.toLower(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        msgs.Clear();
        auto* number = Control<QLineEdit>("txtDocNo");
        number->setFocus();
        number->setText(c.typed);
        Key(Qt::Key_Return);
        // An empty told means that no message may appear, because opening an invoice that was
        // found is silent.
        EXPECT_EQ(msgs.texts, *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList{});
        // After a number that is not found the list is still empty; the sold invoice brings its
        // one line.
        EXPECT_EQ(Lines(), *c.told ? 0 : 1);
    }
    // The title shows the number as stored, not the small letters that were typed.
    EXPECT_EQ(Text("lblFormTitle"), "Invoice " + sold);
    EXPECT_TRUE(Enabled("cmdPrint"));
}
