/*
 * Runs the sales and purchase report screens through their menu rows, with simulated clicks,
 * typing and keys. Documents are stored first, a screen is opened with the right its menu row
 * names, and the lists are read through their TextRowsModel. Some screens lead on to another:
 * aging opens the register and the register opens a goods receipt. After such a jump the tests
 * point form at the new screen, because the control lookups work on that member.
 */
#include "DocReportFixture.h"
#include "ScreenChecks.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Workspace.h"
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

class DocReportScreenTest : public DocReportTest {
public:
    // Takes the right from the menu table itself, so a test follows the key stored there instead
    // of repeating it. GRN_VIEW is granted as well; the register test needs no further grant to go
    // on to frmGRN.
    QWidget* OpenReport(const char* menuKey)
    {
        Grant({ExecScalar(QStringLiteral("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?"),
                          {QString::fromLatin1(menuKey)})
                   .toString(),
               QStringLiteral("GRN_VIEW")});
        return OpenMenuRow(menuKey);
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    TextRowsModel* Rows(const char* list) const { return TextRows::ModelOf(Control<QTreeView>(list)); }
    // The texts of one column from top to bottom, so a single comparison checks both the content
    // and the order of a list.
    QStringList Cells(const char* list, int column) const
    {
        QStringList cells;
        for (int i = 0; i < Rows(list)->rowCount(); ++i)
            cells << Rows(list)->RowAt(i).texts.value(column);
        return cells;
    }
    // A cell without a foreground brush gives a default QBrush and so reads as black, which
    // differs from the colours the tests expect.
    QColor Colour(const char* list, int row, int column) const
    {
        return Rows(list)->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    // Clicks the first row whose first cell is `text`, and double-clicks it when `twice`.
    void ClickRow(const char* list, const QString& text, bool twice = false) const
    {
        auto* view = Control<QTreeView>(list);
        // indexOf gives -1 when the text is missing. The assertion then ends this helper only; the
        // calling test carries on.
        const int row = static_cast<int>(Cells(list, 0).indexOf(text));
        ASSERT_GE(row, 0) << "no row " << text.toStdString();
        // visualRect is in viewport coordinates, which is why the mouse events go to the viewport
        // and not to the view.
        const QPoint at = view->visualRect(Rows(list)->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); // the view opens only the row pressed first
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(DocReportScreenTest, EveryReportOpensFromItsMenuRowTidily)
{
    const struct {
        const char* menuKey;
        const char* formName;
        const char* title;
        const char* list;
    } cases[] = {
        {"SAL_HISTORY", "frmSalesHistory", "SALES HISTORY", "lvInvoices"},
        {"SAL_ITEM_RPT", "frmSalesItemReport", "SALES DETAILS (ITEM-WISE)", "lvItems"},
        {"SALES_AGING", "frmSalesAgingReport", "CUSTOMER AGING REPORT", "lvAging"},
        {"PURCH_HISTORY", "frmPurchaseHistory", "PURCHASE HISTORY", "lvInvoices"},
        {"PURCH_ITEM_RPT", "frmPurchaseItemReport", "PURCHASE DETAILS (ITEM-WISE)", "lvItems"},
        {"PURCH_AGING", "frmPurchaseAgingReport", "Purchase Aging Report", "lvData"},
        {"PURCH_REGISTER", "frmPurchaseRegister", "Purchase Register", "lvData"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(OpenReport(c.menuKey), nullptr) << c.menuKey;
        EXPECT_EQ(form->objectName(), c.formName);
        EXPECT_EQ(Text("lblTitle"), c.title);
        EXPECT_NE(form->findChild<QTreeView*>(QString::fromLatin1(c.list)), nullptr) << c.menuKey;
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << c.menuKey << ": " << msgs.texts.join(" | ").toStdString();
        // Takes the rights back so that the next report must open with its own key and not with
        // one left from an earlier pass.
        RevokeAll();
    }
}

TEST_F(DocReportScreenTest, EachScreenAsksForItsMenuRowsKey)
{
    // The user holds a right, but not one that these menu rows ask for, so each must be refused
    // with a message about the right and nothing else.
    Grant({"RECEIPT_VIEW"});
    for (const char* menuKey :
         {"SAL_HISTORY", "SALES_AGING", "PURCH_HISTORY", "PURCH_ITEM_RPT", "PURCH_AGING", "PURCH_REGISTER"}) {
        EXPECT_EQ(OpenMenuRow(menuKey), nullptr) << menuKey;
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << menuKey;
        msgs.Clear();
    }
}

TEST_F(DocReportScreenTest, HistoryShowsLinesOfTheClickedInvoiceAndRefusesBadDates)
{
    const int party = AddParty(QStringLiteral("Alpha"));
    const int product = Product(QStringLiteral("P1"), QStringLiteral("Widget"), Money("1"));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const int invoice = Sale({.number = "SI-1", .at = today, .party = party, .total = "24", .paid = "24",
                              .payStatus = "PAID"});
    SaleLine(invoice, {product, "2", "12", "24"});
    ASSERT_NE(OpenReport("SAL_HISTORY"), nullptr);
    TextRowsModel* list = Rows("lvInvoices");
    // Unlike the list, which starts empty, the date fields need no typing here: the first Show
    // finds today's invoice with the dates the screen opened with.
    EXPECT_EQ(list->rowCount(), 0) << "the list waits for Show";
    EXPECT_EQ(list->headerData(4, Qt::Horizontal, Qt::DisplayRole), "Total");
    EXPECT_EQ(list->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    Click("cmdShow");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(Colour("lvInvoices", 0, 7), QColor(51, 102, 0));
    EXPECT_EQ(Text("lblSummary"), "Invoices: 1   (Paid: 1, Partial: 0, Unpaid: 0)\n"
                                  "Total: 24.00    Received: 24.00    Outstanding: 0.00");
    ClickRow("lvInvoices", QStringLiteral("SI-1"));
    EXPECT_EQ(Text("lblDetailHdr"), "  Item-wise detail for invoice SI-1:");
    TextRowsModel* detail = Rows("lvDetail");
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->RowAt(0).texts.at(0), "P1 - Widget");

    // A month of 13, a word, and a valid pair in the wrong order. The last one mixes both accepted
    // formats, so the order must be judged on the dates read and not on the text typed.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } bad[] = {
        {"2024-13-01", "2024-12-31", "From is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy."},
        {"01/01/2024", "soon", "To is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy."},
        {"31/12/2024", "2024-01-01", "The From date is after the To date."},
    };
    for (const auto& b : bad) {
        Type("dtpFrom", QString::fromLatin1(b.from));
        Type("dtpTo", QString::fromLatin1(b.to));
        PressKey(Qt::Key_F5);
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(b.message)});
        // The dates are checked before anything is cleared, so a refused load leaves both the
        // invoice and its detail on screen.
        EXPECT_EQ(list->rowCount(), 1) << "the list stays as it was";
        EXPECT_EQ(detail->rowCount(), 1);
        msgs.Clear();
    }

    // A valid period from tomorrow on leaves out today's invoice. The detail must be emptied with
    // the list, or it would show lines of an invoice no longer listed.
    Type("dtpFrom", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    Type("dtpTo", QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
    Click("cmdShow");
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(detail->rowCount(), 0);
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
}

TEST_F(DocReportScreenTest, SupplierAgingOpensTheRegisterForTheChosenSupplier)
{
    const QDate today = QDate::currentDate();
    const int chosen = AddParty(QStringLiteral("Chosen Supplier"));
    const int other = AddParty(QStringLiteral("Other Supplier"));
    const QString day = today.addDays(-3).toString(Qt::ISODate);
    Grn({"GRN-C", day, chosen, "POSTED", {{"5", "2"}}});
    // The converted bytes are a temporary that lives until the end of this statement, so the
    // pointer stays valid for the whole call.
    PartyRow(chosen, day.toLatin1().constData(), "0", "10");
    PartyRow(other, day.toLatin1().constData(), "0", "7");
    ASSERT_NE(OpenReport("PURCH_AGING"), nullptr);
    ASSERT_EQ(Cells("lvData", 0), (QStringList{"Chosen Supplier", "Other Supplier"}));
    // The two suppliers are owed 10 and 7. Only the first has a receipt, 5 x 2 = 10, which is the
    // total the register must show later.
    EXPECT_EQ(Text("lblTotAll"), "17.00");

    // Granted only now, before the double click, because OpenReport gave the right of the aging
    // screen and not that of the register.
    Grant({"PURCHASE_REGISTER"});
    ClickRow("lvData", QStringLiteral("Chosen Supplier"), true);
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    // From here on Control, Text and Cells look into the register. Both screens have a list named
    // lvData, so without this the aging list would be read again.
    form = gWorkspaceForm.data();
    EXPECT_EQ(form->objectName(), "frmPurchaseRegister");
    EXPECT_EQ(Control<QLineEdit>("txtSupplierFilter")->text(), "Chosen Supplier");
    EXPECT_EQ(Cells("lvData", 0), QStringList{"GRN-C"});
    EXPECT_EQ(Text("lblTotalAmt"), "10.00");
}

TEST_F(DocReportScreenTest, RegisterOpensTheChosenReceiptAndPointsPrintToTheExport)
{
    const int supplier = AddParty(QStringLiteral("Nuts Ltd"));
    Grn({"GRN-7", QDate::currentDate().toString(Qt::ISODate), supplier, "POSTED", {{"4", "3"}}});
    Grn({"GRN-8", QDate::currentDate().toString(Qt::ISODate), supplier, "RECEIVED", {{"1", "1"}}});
    ASSERT_NE(OpenReport("PURCH_REGISTER"), nullptr);
    // Both receipts carry today's date; the one numbered higher and added last comes first. GRN-7
    // is therefore row 1, the row whose colour is checked next.
    ASSERT_EQ(Cells("lvData", 0), (QStringList{"GRN-8", "GRN-7"}));
    for (int column : {0, 3, 9})
        EXPECT_EQ(Colour("lvData", 1, column), QColor(34, 34, 178)) << "the due note's whole row, cell " << column;

    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"Use Export CSV and print from a spreadsheet program."});
    // Cleared so that the final check covers only the opening of the receipt.
    msgs.Clear();

    ClickRow("lvData", QStringLiteral("GRN-7"), true);
    form = gWorkspaceForm.data();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmGRN");
    EXPECT_EQ(Control<QLineEdit>("txtGRNNo")->text(), "GRN-7");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
