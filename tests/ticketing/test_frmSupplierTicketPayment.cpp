/*
 * Drives the supplier ticket payment screen by its widgets and checks what it lists, says and
 * stores. Invoice lines are put straight into the tables, the screen is opened by its menu key, a
 * supplier is chosen and loaded, and the payment is read back from the item, payment and ledger
 * tables. Lines must exist before the load, and the message log is cleared just before the click
 * whose messages are counted.
 */
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "core/db/mdlDB.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

namespace {

class SupplierPaymentScreenTest : public TicketScreenTest {
public:
    // An invoice of that status with one line of the supplier costing `cost`, `paid` paid on it.
    int Line(const char* status, const char* cost, const char* paid = "0", const QString& ticketNo = QStringLiteral("T-1"),
             bool deleted = false) const
    {
        // The document number is built from the ticket number, so a test that needs several
        // invoices passes a different ticketNo for each.
        const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, Status) "
                                   "VALUES (?, ?, '2026-03-05 10:00:00', ?, ?)",
                                   {tenant, QStringLiteral("INV-") + ticketNo, customer, QString::fromLatin1(status)}, "InvoiceID");
        // The payment status follows the literal text of paid: "0" gives UNPAID and any other text
        // PARTIAL, so "0.00" or the full cost would be stored as PARTIAL too.
        return Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, LineNo1, TicketNo, SupplierPartyID, SupplierAmount, "
                      "SupplierPaidAmount, SupplierPaymentStatus, IsDeleted) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
                      {invoice, tenant, ticketNo, supplier, QString::fromLatin1(cost), QString::fromLatin1(paid),
                       QString::fromLatin1(paid) == QLatin1String("0") ? QStringLiteral("UNPAID") : QStringLiteral("PARTIAL"),
                       deleted ? 1 : 0},
                      "ItemID");
    }
    static QString LineField(int item, const char* column)
    {
        // A placeholder can stand for a value but not for a column name, so the column is put into
        // the text and the item ID is bound.
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_TicketItem WHERE ItemID = ?").arg(QLatin1String(column)), {item})
            .toString();
    }
    void LoadSupplier() const
    {
        Choose("cmbSupplier", QStringLiteral("SKY CONSOLIDATOR"));
        Click("cmdLoad");
    }
};

TEST_F(SupplierPaymentScreenTest, APartlyPaidLineIsSettledByItsOutstandingAmount)
{
    const int item = Line("SOLD", "120", "20");
    // These three and the deleted line below belong to the same supplier and are unpaid, so a
    // filter that let one through would raise the row count above 1.
    for (const char* status : {"DRAFT", "VOIDED", "REFUNDED"})
        Line(status, "50", "0", QStringLiteral("X-") + QString::fromLatin1(status));
    Line("SOLD", "75", "0", QStringLiteral("DELETED"), true);
    ASSERT_TRUE(OpenScreen("SUPP_TICKET_PAY"));
    ExpectTidyLayout(form);
    LoadSupplier();
    QTreeWidget* list = ListOf("lvwTickets");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Cost 120 less the 20 already paid leaves 100.00.
    EXPECT_EQ(list->topLevelItem(0)->text(7), QStringLiteral("100.00"));
    Click("cmdSelectAll");
    EXPECT_EQ(Text("lblSelectedAmount"), QStringLiteral("Amount to Pay: 100.00"));
    msgs.Clear();
    Click("cmdPay");
    // The question, the result and the notice from the emptied list, in that order.
    ASSERT_EQ(msgs.texts.size(), 3) << msgs.texts.join(u'|').toStdString();
    EXPECT_TRUE(msgs.texts[0].startsWith(QStringLiteral("Pay 100.00 to SKY CONSOLIDATOR for 1 ticket(s)?")));
    EXPECT_TRUE(msgs.texts[1].startsWith(QStringLiteral("Payment processed successfully.\r\nPayment ID: ")));
    EXPECT_EQ(msgs.texts[2], QStringLiteral("No outstanding ticket costs for this supplier."));
    EXPECT_EQ(Amt(LineField(item, "SupplierPaidAmount").toLatin1().constData()), Amt("120"));
    EXPECT_EQ(LineField(item, "SupplierPaymentStatus"), QStringLiteral("PAID"));
    const int payment = Count("SELECT MAX(PaymentID) FROM tbl_SupplierTicketPayment");
    const QList<Row> rows = Rows(QStringLiteral("SUPP_PAY"), payment);
    ASSERT_EQ(rows.size(), 2);
    // The ledger takes the 100 paid now, while the line's paid amount above has grown from 20 to
    // 120.
    EXPECT_EQ(rows[0].debit, Amt("100"));
    EXPECT_EQ(rows[0].party, supplier);
}

TEST_F(SupplierPaymentScreenTest, ChoosingAnotherSupplierEmptiesTheList)
{
    Line("SOLD", "120");
    const int other = AddParty(QStringLiteral("BLUE SKIES"));
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {other});
    ASSERT_TRUE(OpenScreen("SUPP_TICKET_PAY"));
    LoadSupplier();
    // Ticked first, so the zero count and the disabled button below show that the selection went
    // with the list.
    Click("cmdSelectAll");
    Choose("cmbSupplier", QStringLiteral("BLUE SKIES"));
    EXPECT_EQ(ListOf("lvwTickets")->topLevelItemCount(), 0);
    EXPECT_EQ(Text("lblSelectedCount"), QStringLiteral("Selected: 0 ticket(s)"));
    EXPECT_FALSE(Enabled("cmdPay"));
}

TEST_F(SupplierPaymentScreenTest, ASupplierWithoutAccountHeadIsRefusedBeforeTheChequeDetails)
{
    Line("SOLD", "120");
    ASSERT_TRUE(OpenScreen("SUPP_TICKET_PAY"));
    LoadSupplier();
    Click("cmdSelectAll");
    // Done after the load, so the ticked line is still there to pay. The link is cleared and the
    // head renamed, which leaves the supplier neither a linked head nor one bearing its name.
    Exec("UPDATE tbl_Party SET AccountHeadID = NULL WHERE PartyID = ?", {supplier});
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Renamed' WHERE AccountName = 'SKY CONSOLIDATOR'");
    Choose("cmbMethod", QStringLiteral("Cheque"));
    // Closes the cheque details at once should they show, so the test never waits on them.
    bool dialogShown = false;
    // A repeating timer of 0 ms also fires inside the event loop of a modal dialog, where the
    // click on cmdPay would otherwise be stuck.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&dialogShown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmChequeDetail") && w->isVisible()) {
                dialogShown = true;
                static_cast<QDialog*>(w)->reject();
            }
    });
    guard.start(0);
    msgs.Clear();
    Click("cmdPay");
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(msgs.texts.size(), 2);
    // The first message is the question, so the refusal is the second.
    EXPECT_EQ(msgs.texts[1], QStringLiteral("Payment failed: Supplier SKY CONSOLIDATOR has no account head"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierTicketPayment"), 0);
}

TEST_F(SupplierPaymentScreenTest, LoadAndPrintNeedSomethingToWorkOn)
{
    ASSERT_TRUE(OpenScreen("SUPP_TICKET_PAY"));
    Click("cmdLoad");
    Click("cmdPrint");
    // Both clicks are made on a fresh screen, and the messages come in the order of the clicks.
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Select a supplier first"),
                                       QStringLiteral("No payment to print. Process a payment first, then click Print.")}));
}

} // namespace
