/*
 * Sends key presses and mouse clicks to the receipt form and checks the grid cells, the total, the
 * messages and the stored rows they lead to. The tests grant rights, open frmReceipt and get into
 * the payment grid with StartGrid, which leaves the method editor open. From there Keys and Key go
 * to whichever box holds the focus, so every step relies on where the step before left it. A
 * change in the focus order therefore shows up as text in the wrong cell.
 */
#include "ReceiptsFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/forms/frmMoneyEntry.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class ReceiptTypedInputTest : public ReceiptsTest {
public:
    QTableWidget* Grid() const { return Control<QTableWidget>("grdPayment"); }
    // A cell without an item reads as an empty string, so a missing item and an empty one look the
    // same to a check.
    QString Cell(int row, int column) const { return Grid()->item(row, column) ? Grid()->item(row, column)->text() : QString(); }
    // Asks the form for its focus child, which Qt keeps even while the window itself is not the
    // active one.
    QWidget* Focused() const { return form->focusWidget(); }
    // The focus is looked up once, before the first character, so the whole text goes to that one
    // box.
    void Keys(const QString& text) const { QTest::keyClicks(Focused(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(Focused(), key, modifiers); }
    // The method editor of the first line opened from the remarks, as the user gets there.
    void StartGrid(const QString& method) const
    {
        // Return in the remarks is what moves into the grid and opens the method editor, so the
        // focus is put there first.
        Control<QLineEdit>("txtRemarks")->setFocus();
        QTest::keyClick(Control<QLineEdit>("txtRemarks"), Qt::Key_Return);
        auto* methods = Control<QComboBox>("cmbGridMethod");
        const int index = methods->findText(method);
        // A failed ASSERT returns from this helper only; the calling test goes on with the editor
        // still open.
        ASSERT_GE(index, 0) << method.toStdString();
        methods->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it
        // is emitted by hand.
        emit methods->activated(index);
    }
    // Writes the invoice straight to the table as SOLD for the fixture's party and returns its
    // InvoiceID.
    int SoldTicketInvoice(const char* number, const char* total) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, Status, "
                      "TotalSelling, IsCancelled) VALUES (?, ?, '2026-03-05', ?, 'SOLD', ?, 0)",
                      {tenant, QString::fromLatin1(number), party, QVariant::fromValue(Money(total))}, "InvoiceID");
    }
};

} // namespace

TEST_F(ReceiptTypedInputTest, TabAndEnterLeaveAGridCellSoWhatIsTypedNextGoesToTheNextCell)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    StartGrid(QStringLiteral("MAIN BANK"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Control<QLineEdit>("txtGridAmount"));
    Keys(QStringLiteral("77,750"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Control<QLineEdit>("txtGridRef"));
    Keys(QStringLiteral("TRF-77A"));
    // Going back and forth between amount and reference must lose neither text; both cells are
    // checked only after the last Tab has left the reference.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Control<QLineEdit>("txtGridAmount"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    // The thousands comma is read and not stored: 77,750 becomes 77750.00 in the cell and in the
    // total.
    EXPECT_EQ(Cell(0, 2), "77750.00");
    EXPECT_EQ(Cell(0, 3), "TRF-77A");
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "77750.00");
    // A letter the amount cannot take is refused where it was typed, not folded into the number.
    StartGrid(QStringLiteral("CASH"));
    Key(Qt::Key_Return);
    Keys(QStringLiteral("12x5"));
    EXPECT_EQ(Control<QLineEdit>("txtGridAmount")->text(), "125");
}

TEST_F(ReceiptTypedInputTest, AReceiptNamingTicketInvoicesKeepsTheirNumbersAndPaysThem)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD", "RECEIPT_EDIT"});
    // The receipt below pays exactly this total, which is what takes the invoice from SOLD to
    // PAID.
    const int invoice = SoldTicketInvoice("INV-2026-00001", "77750");
    ASSERT_TRUE(Open("frmReceipt"));
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    // A document id takes digits only; other characters are refused, visibly.
    Choose("cmbReferenceType", QStringLiteral("GENERAL"));
    Control<QLineEdit>("txtReference")->setFocus();
    Keys(QStringLiteral("A12"));
    EXPECT_EQ(Control<QLineEdit>("txtReference")->text(), "12");
    // Emptied so that the box holds nothing but the invoice number typed next.
    Control<QLineEdit>("txtReference")->clear();

    Choose("cmbReferenceType", QStringLiteral("TICKET_INVOICE"));
    Control<QLineEdit>("txtReference")->setFocus();
    Keys(QStringLiteral("INV-2026-00001"));
    // With TICKET_INVOICE chosen, the same box that dropped the letter above takes letters and
    // dashes.
    EXPECT_EQ(Control<QLineEdit>("txtReference")->text(), "INV-2026-00001");
    StartGrid(QStringLiteral("MAIN BANK"));
    Key(Qt::Key_Return);
    Keys(QStringLiteral("77750"));
    Key(Qt::Key_Return);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Receipt Saved Successfully"});
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Status FROM tbl_TicketInvoice WHERE InvoiceID = ?"), {invoice}).toString(),
              "PAID");
    const int receipt = ExecScalar(QStringLiteral("SELECT MAX(ReceiptID) FROM tbl_Receipt")).toInt();
    // The invoice is tied to the receipt by a row of its own, which carries the amount applied.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketReceiptApply WHERE ReceiptID = ? AND InvoiceID = ? AND Amount = 77750",
                    {receipt, invoice}),
              1);
    // Loading the saved receipt back shows that the reference returns as the invoice number that
    // was typed, not as an id.
    ASSERT_TRUE(qobject_cast<frmMoneyEntry*>(form.data())->LoadDocument(receipt));
    EXPECT_EQ(Control<QComboBox>("cmbReferenceType")->currentText(), "TICKET_INVOICE");
    EXPECT_EQ(Control<QLineEdit>("txtReference")->text(), "INV-2026-00001");
}

TEST_F(ReceiptTypedInputTest, AnAmountTypedIntoTheGridIsKeptAsReadOrRefusedAndTheLineKeepsItsAmount)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    StartGrid(QStringLiteral("CASH"));
    Key(Qt::Key_Return);
    // The cases run in order on one line: a refused text leaves the last accepted amount in the
    // cell. So 1,234.50 sets 1234.50, and the five refusals after it still show that.
    const struct {
        const char* typed;
        const char* cell; // what the line shows after Enter
        // Null means the text is accepted, and then no message may appear at all.
        const char* refusal;
    } cases[] = {
        {"1.5", "1.50", nullptr},
        {"1,234.50", "1234.50", nullptr},
        {"1,5", "1234.50", "The amount \"1,5\" has a comma that does not separate thousands."},
        {"12.345.6", "1234.50", "The amount \"12.345.6\" is not a number."},
        {"1.234,50", "1234.50", "The amount \"1.234,50\" has a comma that does not separate thousands."},
        {"-5", "1234.50", "An amount cannot be negative (-5 was typed)."},
        // Money is kept to the cent: what is stored is what every page shows.
        {"50.005", "1234.50", "The amount 50.005 has more decimals than money keeps (2). Type it to the cent, as in 50.01."},
        {"50.000", "50.00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = Control<QLineEdit>("txtGridAmount");
        // The editor has to be open at the start of each pass: a refusal leaves it open, and after
        // an accepted amount the Backtab below reopens it.
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        // Everything is selected so that the typed text replaces the old amount instead of being
        // added to it.
        box->selectAll();
        msgs.Clear();
        Keys(QString::fromLatin1(c.typed));
        // Checked before Enter: the box keeps doubtful text such as 1,5 as it stands, and only
        // Enter judges it.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "nothing dropped from the number";
        Key(Qt::Key_Return);
        EXPECT_EQ(msgs.texts, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        EXPECT_EQ(Cell(0, 2), QString::fromLatin1(c.cell));
        if (!c.refusal) {
            // On to the reference; back into the amount for the next text.
            Key(Qt::Key_Backtab);
        }
    }
}

// What is typed into the amount is the amount, however the cell was opened and clicked;
// the party stays chosen through the grid, and SAVE without one says so.
TEST_F(ReceiptTypedInputTest, ATypedAmountIsKeptAsTypedAndThePartyAsChosen)
{
    Grant({"RECEIPT_VIEW", "RECEIPT_ADD"});
    ASSERT_TRUE(Open("frmReceipt"));
    // The party is left out here, so that the first SAVE has a valid line and only the party to
    // complain about.
    StartGrid(QStringLiteral("CASH"));
    Key(Qt::Key_Return);
    auto* box = Control<QLineEdit>("txtGridAmount");
    EXPECT_EQ(box->text(), QString()) << "a line without an amount opens empty";
    Keys(QStringLiteral("7"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 2), "7.00");
    EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "7.00");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Party"});

    // Opened by a click, clicked again inside (a double click's second press): still all selected.
    Choose("cmbParty", QStringLiteral("ACME TRADERS"));
    // Item rectangles are in the coordinates of the viewport, so the click is sent there and not
    // to the table.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualItemRect(Grid()->item(0, 2)).center());
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "7.00");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    EXPECT_EQ(box->selectedText(), "7.00");
    // Replaces the selected 7.00. Had the clicks dropped the selection, the 7 would join the old
    // digits, as in 77.00.
    Keys(QStringLiteral("7"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 2), "7.00");
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentText(), "ACME TRADERS");
    // Once typing has started a click places the caret as in any box.
    Key(Qt::Key_Backtab);
    // The 1 replaces the selected amount and starts the typing, so the next click no longer has to
    // keep a selection.
    Keys(QStringLiteral("1"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(1, box->height() / 2));
    EXPECT_TRUE(box->selectedText().isEmpty());
}
