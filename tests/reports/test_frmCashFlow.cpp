/*
 * Drives the cash flow screen as a user would: opens it from its menu row, reads the report tree
 * row by row, reloads with F9 and prints with F7 or the button. The ledger is filled before the
 * form opens, because opening already loads the statement for the current month. Message boxes are
 * collected in msgs, so an exact comparison of its texts also proves that no other message came
 * up.
 */
#include "NoTemplateText.h"
#include "StatementScreenFixture.h"
#include <QDateEdit>
#include <QLabel>
#include <QTest>

namespace {
using CashFlowFormTest = StatementScreenTest;
} // namespace

TEST_F(CashFlowFormTest, OpensFromItsMenuOnThisMonthWithTheStatement)
{
    Grant({"CASH_FLOW_VIEW"});
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    // Dated the day before the month starts, so the 1000 counts as cash at the beginning and not
    // as a movement of the period.
    Post({cash, At(monthStart.addDays(-1)), "1000", "0", "OPENING_BALANCE"});
    Post({cash, At(today), "100", "0", "RECEIPT"});
    Post({cash, At(today), "0", "400", "PAYMENT"});
    Post({capital, At(today), "30", "0", "JOURNAL"});
    Post({cash, At(today), "0", "30", "JOURNAL"});

    form = OpenMenuRow("CASH_FLOW");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmCashFlow");
    EXPECT_EQ(form->windowTitle(), " CASH FLOW STATEMENT");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "CASH FLOW STATEMENT");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), monthStart);
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);

    // Section totals stand as unsigned amounts in the inflow or the outflow column: 100 - 400
    // gives 300.00 under outflows, and with the 30 withdrawn the net change is 330.00 there. A
    // zero total shows 0.00 under inflows, while a detail line without movement stays blank. Cash
    // ends at 1000 - 330 = 670.
    const QList<QStringList> expected = {
        {"OPERATING ACTIVITIES", "", "", ""},
        {"  Cash from Customers", "RECEIPT inflows", "100.00", ""},
        {"  Cash to Suppliers", "PAYMENT outflows", "", "400.00"},
        {"  Operating Expenses Paid", "Expense voucher cash", "", ""},
        {"  Other Income Received", "Other income vouchers", "", ""},
        {"  Other Cash Movements", "Cash moved by other documents", "", ""},
        {"Net Cash from Operating Activities", "", "", "300.00"},
        {"", "", "", ""},
        {"INVESTING ACTIVITIES", "", "", ""},
        {"  Fixed Asset Purchases", "PP&E acquisitions", "", ""},
        {"  Asset Disposals", "Cash from disposals", "", ""},
        {"Net Cash from Investing Activities", "", "0.00", ""},
        {"", "", "", ""},
        {"FINANCING ACTIVITIES", "", "", ""},
        {"  Capital Withdrawals", "Owner withdrawals", "", "30.00"},
        {"  Profit Distributions", "Partner profit payouts", "", ""},
        {"Net Cash from Financing Activities", "", "", "30.00"},
        {"", "", "", ""},
        {"NET CHANGE IN CASH", "", "", "330.00"},
        {"Cash at Beginning of Period", "", "1,000.00", ""},
        {"Cash at End of Period", "", "670.00", ""},
    };
    ASSERT_EQ(Report()->topLevelItemCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ReportRow(i), expected[i]) << i;
    QTreeWidgetItem* section = Report()->topLevelItem(0);
    EXPECT_TRUE(section->font(0).bold());
    EXPECT_EQ(section->foreground(0).color(), QColor(102, 51, 0));
    EXPECT_TRUE(Report()->topLevelItem(6)->font(0).bold());
    EXPECT_FALSE(Report()->topLevelItem(6)->font(2).bold()) << "a total's first cell alone is bold";
    EXPECT_FALSE(Report()->topLevelItem(1)->font(0).bold());
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(), "Net Change: -330.00  Period End: 670.00");

    // F9 loads the dates as they stand; a From after the To is an empty period.
    Control<QDateEdit>("dtpFrom")->setDate(today.addDays(1));
    QTest::keyClick(Report(), Qt::Key_F9);
    EXPECT_EQ(ReportRow(1), (QStringList{"  Cash from Customers", "RECEIPT inflows", "", ""}));
    // The caption follows the movement: with nothing withdrawn the same row speaks of
    // contributions instead of withdrawals.
    EXPECT_EQ(ReportRow(14), (QStringList{"  Capital Contributions", "Owner equity changes", "", ""}));
    // Beginning and end agree at 670.00, since all postings lie before the new From date and
    // nothing moves in an empty period.
    EXPECT_EQ(ReportRow(19), ReportRow(20).replaceInStrings("End", "Beginning"));
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(), "Net Change: 0.00  Period End: 670.00");
    QTest::keyClick(Report(), Qt::Key_F7);
    EXPECT_EQ(msgs.texts, QStringList{NoTemplateText("CASH_FLOW")});
}

TEST_F(CashFlowFormTest, RefusesWithoutItsRightAndPrintsNothingBeforeALoad)
{
    ExpectRefusalThenLoadError("CASH_FLOW", "frmCashFlow", "CASH_FLOW_VIEW");
    EXPECT_EQ(Report()->topLevelItemCount(), 0);
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"No data to print. Please LOAD first."});
    // Emptied so that the last comparison sees only what the load and the second print say. The
    // load itself must stay silent.
    msgs.Clear();
    Click("cmdLoad");
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{NoTemplateText("CASH_FLOW")});
}
