// The profit and loss window as its two menu rows open it.
#include "NoTemplateText.h"
#include "TicketPLFixture.h"
#include "support/ScreenChecks.h"
#include "reports/mdlProfitLoss.h"
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds to the ticketing fixture what is needed to set the period and read the window. The helpers
// work on the form opened last, so a menu row must have been opened before they are called.
class ProfitLossFormTest : public TicketPLTest {
public:
    void March() const
    {
        // Only the dates change here; the caller still has to load, by F9 or the load button,
        // before the figures are March's.
        Control<QDateEdit>("dtpFrom")->setDate(Day("2024-03-01"));
        Control<QDateEdit>("dtpTo")->setDate(Day("2024-03-31"));
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    QStringList Row(int row) const
    {
        QStringList cells;
        // The row has to exist, because topLevelItem gives null past the end of the list.
        auto* list = Control<QTreeWidget>("lvwBreakdown");
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(row)->text(c);
        return cells;
    }
};

} // namespace

// Follows the full statement from its opening state through a loaded month to export and print.
// The business lies in March 2024, so the current month shown at first is all zero.
TEST_F(ProfitLossFormTest, TheStatementOpensFromItsMenuRowAndShowsTheNetLoss)
{
    MarchBusiness();
    Grant({"PL_STATEMENT_VIEW"});
    ASSERT_TRUE(OpenMenuRow("PL_STATEMENT"));
    EXPECT_EQ(form->objectName(), "frmProfitLossStatement");
    EXPECT_EQ(form->windowTitle(), " PROFIT & LOSS STATEMENT");
    EXPECT_EQ(Text("lblFormCaption"), "PROFIT & LOSS STATEMENT");
    // Qt reads a single ampersand in a group box title as a shortcut mark, so it is doubled to
    // show one.
    EXPECT_EQ(Control<QGroupBox>("fraSummary")->title(), "  P&&L SUMMARY");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    auto* list = Control<QTreeWidget>("lvwBreakdown");
    EXPECT_GE(list->height(), 200);
    EXPECT_EQ(list->headerItem()->text(3), "% of Total");
    ASSERT_EQ(list->topLevelItemCount(), 16) << "the current month's rows, all zero";
    // With a total of zero the share is shown as 0.0%; there is nothing to divide by.
    EXPECT_EQ(Row(0), (QStringList{"INCOME", "Ticket Sales", "0.00", "0.0%"}));
    EXPECT_EQ(Text("lblNetProfit"), "NET PROFIT: 0.00");

    March();
    // F9 pressed in a date field loads the statement, just as the load button does in the next
    // test.
    QTest::keyClick(Control<QDateEdit>("dtpTo"), Qt::Key_F9);
    EXPECT_EQ(Text("lblTicketingRevenue"), "2,150.00");
    EXPECT_EQ(Text("lblOtherIncome"), "700.00");
    EXPECT_EQ(Text("lblTotalIncome"), "2,850.00");
    EXPECT_EQ(Text("lblTicketingCost"), "1,700.00");
    EXPECT_EQ(Text("lblOpEx"), "900.00");
    EXPECT_EQ(Text("lblCommissions"), "120.00");
    EXPECT_EQ(Text("lblAdmPenalties"), "200.00"); // 1,700 + 900 + 120 + 200: the lines add up to the total
    EXPECT_EQ(Text("lblTotalExpenses"), "2,920.00");
    auto* net = Control<QLabel>("lblNetProfit");
    // 2,850 - 2,920 = -70: a loss changes the wording and colours, and its amount is shown without
    // a sign.
    EXPECT_EQ(net->text(), "NET LOSS: 70.00");
    EXPECT_EQ(net->palette().color(QPalette::WindowText), QColor(204, 0, 0));
    EXPECT_EQ(net->palette().color(QPalette::Window), QColor(248, 240, 240));
    // An income row is measured against total income: 1,500 / 2,850 = 52.6%.
    EXPECT_EQ(Row(0), (QStringList{"INCOME", "Ticket Sales", "1,500.00", "52.6%"}));
    // An expense row is measured against total expenses: 200 / 2,920 = 6.8%.
    EXPECT_EQ(Row(11), (QStringList{"EXPENSE", "ADM Penalties (net)", "200.00", "6.8%"}));
    // Ticket sales of 1,500 less ticket cost of 1,200 leave 300, which is 66.7% of the 450 between
    // ticketing revenue and ticketing cost (2,150 - 1,700).
    EXPECT_EQ(Row(12), (QStringList{"PROFIT/MARGIN", "Ticket Profit", "300.00", "66.7%"}));

    Click("cmdExportCSV");
    // Both message checks are fatal because the path is cut out of the first text.
    ASSERT_EQ(msgs.texts.size(), 1);
    ASSERT_TRUE(msgs.texts.first().startsWith("Exported to: "));
    EXPECT_EQ(msgs.requests.first().icon, MsgIcon::Information);
    // "Exported to: " is 13 characters long; what follows is the path of the file.
    QFile file(msgs.texts.first().mid(13));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("Period,01-Mar-2024 to 31-Mar-2024\r\n"));
    // Amounts in the file carry no thousands separator, as its comma would split the cell in two.
    EXPECT_TRUE(csv.contains("\r\nCOST,Ticket Cost,1200.00,41.1%\r\n"));
    EXPECT_TRUE(csv.endsWith("\r\nTOTAL INCOME,2850.00\r\nTOTAL EXPENSES,2920.00\r\nNET LOSS: 70.00\r\n"));

    msgs.Clear();
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{NoTemplateText("PL_STATEMENT")});
    Click("cmdCancel");
    EXPECT_FALSE(form->isVisible());
}

// Opens both menu rows one after the other; they share one window name, and the scope of the first
// must not carry over to the second.
TEST_F(ProfitLossFormTest, TheTicketingRowOpensTheTicketingScopeAndThePlainRowTheFullOne)
{
    MarchBusiness();
    Grant({"PL_STATEMENT_VIEW"});
    ASSERT_TRUE(OpenMenuRow("TICKETING_PL"));
    EXPECT_EQ(form->objectName(), "frmProfitLossStatement");
    EXPECT_EQ(form->windowTitle(), " TICKETING P&L");
    EXPECT_EQ(Text("lblFormCaption"), "TICKETING - PROFIT & LOSS");
    ExpectTidyLayout(form);
    March();
    Click("cmdLoad");
    EXPECT_EQ(Text("lblOtherIncome"), "0.00");
    EXPECT_EQ(Text("lblOpEx"), "0.00");
    EXPECT_EQ(Text("lblTotalIncome"), "2,150.00");
    // 2,150 - 1,700 - 120 - 200 = 130: without vouchers and operating expenses the loss of the
    // full statement turns into a profit.
    EXPECT_EQ(Text("lblNetProfit"), "NET PROFIT: 130.00");
    EXPECT_EQ(Control<QLabel>("lblNetProfit")->palette().color(QPalette::WindowText), QColor(51, 102, 0));
    // The voucher row keeps its place in the list and shows zero rather than being left out.
    EXPECT_EQ(Row(4), (QStringList{"INCOME", "Other Income (Vouchers)", "0.00", "0.0%"}));

    ASSERT_TRUE(OpenMenuRow("PL_STATEMENT"));
    EXPECT_EQ(Text("lblFormCaption"), "PROFIT & LOSS STATEMENT");
    March();
    Click("cmdLoad");
    EXPECT_EQ(Text("lblOtherIncome"), "700.00");
}

// Covers a missing right, which stops the window from opening, and a database failure in a window
// that is already filled.
TEST_F(ProfitLossFormTest, ARefusedRightOrAFailedLoadIsSaid)
{
    EXPECT_FALSE(OpenMenuRow("PL_STATEMENT"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(msgs.requests.first().icon, MsgIcon::Exclamation);

    MarchBusiness();
    Grant({"PL_STATEMENT_VIEW"});
    msgs.Clear();
    ASSERT_TRUE(OpenMenuRow("PL_STATEMENT"));
    March();
    Click("cmdLoad");
    // A good load has to come first; otherwise the zeros after the failed one would prove nothing.
    ASSERT_EQ(Text("lblTotalIncome"), "2,850.00");
    // Makes the next database statement fail, which is the first one of the load below.
    gConn.FailNthStatement(1);
    Click("cmdLoad");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Load error: "));
    EXPECT_EQ(Text("lblTotalIncome"), "0.00");
    EXPECT_EQ(Text("lblNetProfit"), "NET PROFIT: 0.00");
    EXPECT_EQ(Row(0).at(2), "1,500.00") << "the rows stay as they were";
}

// The books hold only income and expense heads of their own, so the breakdown is built from those
// heads and the ticketing lines disappear.
TEST_F(ProfitLossFormTest, ASocietyWithoutATravelBusinessSeesItsOwnHeads)
{
    const int income = AddTypedGroup(QStringLiteral("Income"), "INCOME");
    const int spending = AddTypedGroup(QStringLiteral("Expenses"), "EXPENSE");
    const int subscriptions = AddHead(QStringLiteral("VillageCare Subscriptions"), income);
    const int donations = AddHead(QStringLiteral("Donations: GENERAL FUND"), income);
    const int relief = AddHead(QStringLiteral("Relief: WINTER"), spending);
    // A head without postings gets no row, which is why three rows are expected below and not
    // four.
    AddHead(QStringLiteral("Never Used"), spending);
    Post({subscriptions, "2024-03-05 10:00:00", "0", "11800", "RECEIPT"});
    Post({donations, "2024-03-06 10:00:00", "0", "35000", "RECEIPT"});
    Post({relief, "2024-03-20 10:00:00", "6500", "0", "PAYMENT"});
    Post({donations, "2024-04-02 10:00:00", "0", "999", "RECEIPT"}); // outside the period
    Grant({"PL_STATEMENT_VIEW"});
    ASSERT_TRUE(OpenMenuRow("PL_STATEMENT"));
    March();
    QTest::keyClick(Control<QDateEdit>("dtpTo"), Qt::Key_F9);
    auto* list = Control<QTreeWidget>("lvwBreakdown");
    ASSERT_EQ(list->topLevelItemCount(), 3) << "no ticket, hotel, car, commission or memo rows";
    // 35,000 / 46,800 = 74.8% and 11,800 / 46,800 = 25.2%. Donations come first although the
    // subscriptions were both added and posted before them.
    EXPECT_EQ(Row(0), (QStringList{"INCOME", "Donations: GENERAL FUND", "35,000.00", "74.8%"}));
    EXPECT_EQ(Row(1), (QStringList{"INCOME", "VillageCare Subscriptions", "11,800.00", "25.2%"}));
    EXPECT_EQ(Row(2), (QStringList{"EXPENSE", "Relief: WINTER", "6,500.00", "100.0%"}));
    EXPECT_EQ(Text("lblTotalIncome"), "46,800.00");
    EXPECT_EQ(Text("lblTotalExpenses"), "6,500.00");
    // 46,800 - 6,500 = 40,300; the 999 posted in April is not in it.
    EXPECT_EQ(Text("lblNetProfit"), "NET PROFIT: 40,300.00");
    for (const char* ticketing : {"lblTicketingRevenue", "lblTicketingCost", "lblCommissions", "lblAdmPenalties"})
        EXPECT_FALSE(Control<QLabel>(ticketing)->isVisible()) << ticketing;
    // A label also counts as invisible when its parent is hidden, so this shows that the ticketing
    // lines are hidden singly and not the whole summary.
    EXPECT_TRUE(Control<QLabel>("lblTotalIncome")->isVisible());
}
