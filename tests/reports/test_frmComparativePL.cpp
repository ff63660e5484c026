/*
 * Checks the screen that sets two periods of profit and loss side by side. Postings are made
 * first, the form opens from its menu row with default periods and loads at once, and the tree is
 * then compared row by row. Row 0 holds the period captions and is checked apart from the
 * statement below it. Changing the dates has its effect on the next click of cmdLoad.
 */
#include "StatementScreenFixture.h"
#include <QDateEdit>
#include <QLabel>

namespace {

class ComparativePLFormTest : public StatementScreenTest {
protected:
    QColor RowColour(int row) const { return Report()->topLevelItem(row)->foreground(0).color(); }
    bool RowBold(int row) const { return Report()->topLevelItem(row)->font(0).bold(); }
};

} // namespace

TEST_F(ComparativePLFormTest, OpensFromItsMenuOnTheDefaultPeriodsWithTheComparison)
{
    Grant({"COMPARATIVE_PL_VIEW"});
    const QDate today = QDate::currentDate();
    const QString now = At(today);
    Post({sales, now, "0", "80"});
    Post({office, now, "25", "0"});

    form = OpenMenuRow("COMPARATIVE_PL");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmComparativePL");
    EXPECT_EQ(form->windowTitle(), " COMPARATIVE P&L");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "COMPARATIVE PROFIT & LOSS");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    const QDate monthStart(today.year(), today.month(), 1);
    EXPECT_EQ(Control<QDateEdit>("dtpP1From")->date(), monthStart);
    EXPECT_EQ(Control<QDateEdit>("dtpP1To")->date(), today);
    // The second period is the whole previous month: opened on any day of March, it runs from 1
    // February to the last day of February.
    EXPECT_EQ(Control<QDateEdit>("dtpP2From")->date(), monthStart.addMonths(-1));
    EXPECT_EQ(Control<QDateEdit>("dtpP2To")->date(), monthStart.addDays(-1));
    EXPECT_EQ(Report()->headerItem()->text(4), "Variance %");

    // A fixed English locale keeps the expected month names independent of the machine's regional
    // settings.
    const QLocale english(QLocale::English);
    const auto span = [&](const QDate& from, const QDate& to) {
        return english.toString(from, "dd-MMM-yyyy") + " to " + english.toString(to, "dd-MMM-yyyy");
    };
    EXPECT_EQ(ReportRow(0), (QStringList{"", span(monthStart, today),
                                         span(monthStart.addMonths(-1), monthStart.addDays(-1)), "", ""}));
    EXPECT_EQ(RowColour(0), QColor(85, 85, 85));
    for (int column : {1, 2}) {
        QTreeWidgetItem* header = Report()->topLevelItem(0);
        EXPECT_GE(Report()->columnWidth(column), QFontMetrics(header->font(column)).horizontalAdvance(header->text(column)))
            << "the periods are not cut";
    }
    // Variance is the first period less the second, 80 - 0 = 80. A percentage of a zero second
    // period cannot be worked out and shows as n/a.
    const QList<QStringList> expected = {
        {"", "", "", "", ""},
        {"INCOME", "", "", "", ""},
        {"  Sales Revenue", "80.00", "0.00", "80.00", "n/a"},
        {"TOTAL INCOME", "80.00", "0.00", "80.00", "n/a"},
        {"", "", "", "", ""},
        {"EXPENSES", "", "", "", ""},
        {"  Office Expenses", "25.00", "0.00", "25.00", "n/a"},
        {"TOTAL EXPENSES", "25.00", "0.00", "25.00", "n/a"},
        {"", "", "", "", ""},
        {"NET PROFIT / (LOSS)", "55.00", "0.00", "55.00", "n/a"},
    };
    // One more than the table, for the caption row at index 0; expected[i] is therefore compared
    // with row i + 1.
    ASSERT_EQ(Report()->topLevelItemCount(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ReportRow(i + 1), expected[i]) << i + 1;
    for (int row : {2, 4, 6, 8, 10}) {
        EXPECT_TRUE(RowBold(row)) << row;
        EXPECT_EQ(RowColour(row), QColor(102, 51, 0)) << row;
    }
    EXPECT_FALSE(RowBold(3));
    EXPECT_EQ(Report()->topLevelItem(3)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);

    // COMPARE takes the dates as they stand now.
    Control<QDateEdit>("dtpP2From")->setDate(monthStart);
    Control<QDateEdit>("dtpP2To")->setDate(today);
    // Both periods now cover the same days, so sales are 80.00 twice. The variance is zero, and
    // with a second figure to divide by the percentage becomes 0.00% instead of n/a.
    Click("cmdLoad");
    EXPECT_EQ(ReportRow(3), (QStringList{"  Sales Revenue", "80.00", "80.00", "0.00", "0.00%"}));
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(ComparativePLFormTest, ItsOwnViewRightOpensItAndAFailedLoadIsShown)
{
    Grant({"PL_STATEMENT_VIEW"}); // the statement's right is not this screen's
    ExpectRefusalThenLoadError("COMPARATIVE_PL", "frmComparativePL", "COMPARATIVE_PL_VIEW");
}
