#include "DocReportFixture.h"
#include "ScreenChecks.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DocReportScreenTest : public DocReportTest {
public:
    QWidget* OpenReport(const char* menuKey)
    {
        Grant({ExecScalar(QStringLiteral("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?"),
                          {QString::fromLatin1(menuKey)})
                   .toString(),
               QStringLiteral("GRN_VIEW")});
        return OpenMenuRow(menuKey);
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    void DoubleClick(QTreeWidgetItem* row) const
    {
        QTreeWidget* list = List();
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); // the view opens only the row pressed first
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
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
        EXPECT_NE(form->findChild<QTreeWidget*>(QString::fromLatin1(c.list)), nullptr) << c.menuKey;
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << c.menuKey << ": " << msgs.texts.join(" | ").toStdString();
        RevokeAll();
    }
}

TEST_F(DocReportScreenTest, EachScreenAsksForItsMenuRowsKey)
{
    Grant({"RECEIPT_VIEW"});
    for (const char* menuKey :
         {"SAL_HISTORY", "SALES_AGING", "PURCH_HISTORY", "PURCH_ITEM_RPT", "PURCH_AGING", "PURCH_REGISTER"}) {
        EXPECT_EQ(OpenMenuRow(menuKey), nullptr) << menuKey;
        EXPECT_EQ(msgs.texts, QStringList{"Access Denied: You do not have permission to view this form."}) << menuKey;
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
    listName = "lvInvoices";
    EXPECT_EQ(List()->topLevelItemCount(), 0) << "the list waits for Show";

    Click("cmdShow");
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(List()->topLevelItem(0)->foreground(7).color(), QColor(51, 102, 0));
    EXPECT_EQ(Text("lblSummary"), "Invoices: 1   (Paid: 1, Partial: 0, Unpaid: 0)\n"
                                  "Total: 24.00    Received: 24.00    Outstanding: 0.00");
    ClickRow(QStringLiteral("SI-1"), 0);
    EXPECT_EQ(Text("lblDetailHdr"), "  Item-wise detail for invoice SI-1:");
    auto* detail = Control<QTreeWidget>("lvDetail");
    ASSERT_EQ(detail->topLevelItemCount(), 1);
    EXPECT_EQ(detail->topLevelItem(0)->text(0), "P1 - Widget");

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
        EXPECT_EQ(List()->topLevelItemCount(), 1) << "the list stays as it was";
        EXPECT_EQ(detail->topLevelItemCount(), 1);
        msgs.Clear();
    }

    Type("dtpFrom", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    Type("dtpTo", QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
    Click("cmdShow");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(detail->topLevelItemCount(), 0);
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
}

TEST_F(DocReportScreenTest, SupplierAgingOpensTheRegisterForTheChosenSupplier)
{
    const QDate today = QDate::currentDate();
    const int chosen = AddParty(QStringLiteral("Chosen Supplier"));
    const int other = AddParty(QStringLiteral("Other Supplier"));
    Grn({"GRN-C", today.addDays(-3).toString(Qt::ISODate), chosen, "POSTED", {{"5", "2"}}});
    Grn({"GRN-O", today.addDays(-3).toString(Qt::ISODate), other, "POSTED", {{"7", "1"}}});
    ASSERT_NE(OpenReport("PURCH_AGING"), nullptr);
    listName = "lvData";
    ASSERT_EQ(ColumnTexts(0), (QStringList{"Chosen Supplier", "Other Supplier"}));
    EXPECT_EQ(Text("lblTotAll"), "17.00");

    Grant({"PURCHASE_REGISTER"});
    DoubleClick(Row(QStringLiteral("Chosen Supplier"), 0));
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    form = gWorkspaceForm.data();
    EXPECT_EQ(form->objectName(), "frmPurchaseRegister");
    EXPECT_EQ(Control<QLineEdit>("txtSupplierFilter")->text(), "Chosen Supplier");
    EXPECT_EQ(ColumnTexts(0), QStringList{"GRN-C"});
    EXPECT_EQ(Text("lblTotalAmt"), "10.00");
}

TEST_F(DocReportScreenTest, RegisterOpensTheChosenReceiptAndPointsPrintToTheExport)
{
    const int supplier = AddParty(QStringLiteral("Nuts Ltd"));
    Grn({"GRN-7", QDate::currentDate().toString(Qt::ISODate), supplier, "POSTED", {{"4", "3"}}});
    Grn({"GRN-8", QDate::currentDate().toString(Qt::ISODate), supplier, "RECEIVED", {{"1", "1"}}});
    ASSERT_NE(OpenReport("PURCH_REGISTER"), nullptr);
    listName = "lvData";
    ASSERT_EQ(ColumnTexts(0), (QStringList{"GRN-8", "GRN-7"}));
    EXPECT_EQ(List()->topLevelItem(1)->foreground(3).color(), QColor(34, 34, 178));

    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"Use Export CSV and print from a spreadsheet program."});
    msgs.Clear();

    DoubleClick(Row(QStringLiteral("GRN-7"), 0));
    form = gWorkspaceForm.data();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmGRN");
    EXPECT_EQ(Control<QLineEdit>("txtGRNNo")->text(), "GRN-7");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
