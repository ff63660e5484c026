/*
 * Opens the ticketing dashboard from its menu row over invoices the tests insert, and compares the
 * tiles, both lists and the bar chart with figures worked out by hand. A right has to be granted
 * before the menu row is opened. Rows must be in the database before the screen opens or before F5
 * is pressed, as those are the moments it reads them.
 */
#include "ScreenChecks.h"
#include "TicketFiguresFixture.h"
#include "widgets/DailyBarChart.h"
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class TicketingDashboardScreenTest : public TicketFiguresTest {
public:
    // Taken once per test object, so the seeded dates and the expected labels are counted back
    // from the same day.
    const QDate today = QDate::currentDate();

    QWidget* OpenDashboard()
    {
        Grant({"TICKETING_DASHBOARD_VIEW"});
        return OpenMenuRow("MENU_TICKETING_DASHBOARD2");
    }
    QStringList Tiles() const
    {
        QStringList values;
        // Cards are numbered from 1 but the list from 0, so tiles.at(5) is lblCard6Value.
        for (int n = 1; n <= 12; ++n)
            values << Control<QLabel>(QStringLiteral("lblCard%1Value").arg(n).toLatin1().constData())->text();
        return values;
    }
    QStringList Labels() const
    {
        QStringList labels;
        for (const DailyBarChart::Bar& bar : Control<DailyBarChart>("picChart")->Bars())
            labels << bar.label;
        return labels;
    }
};

} // namespace

TEST_F(TicketingDashboardScreenTest, AnEmptyTenantShowsZeroesEmptyListsAndTheChartsNote)
{
    // The only invoice belongs to another tenant, so a query that forgot the tenant would show
    // 900.00 instead of zeroes.
    AddInvoice({.at = Stamp(today), .selling = "900", .tenantId = AddTenant("OTHER")});
    ASSERT_NE(OpenDashboard(), nullptr);
    EXPECT_EQ(form->windowTitle(), " Ticketing Dashboard");
    EXPECT_EQ(Control<QLabel>("lblTitle")->text(), "TICKETING DASHBOARD");
    EXPECT_EQ(Tiles(), (QStringList{"0", "0.00", "0.00", "0", "0", "0.00", "0.00", "0.00", "0.00", "0", "0", "0.00"}));
    EXPECT_EQ(Control<QLabel>("lblCard4Title")->text(), "PENDING SETTLEMENTS");
    EXPECT_EQ(Control<QLabel>("lblCard12Sub")->text(), "Unapplied credit notes");
    EXPECT_EQ(Control<QTreeWidget>("lvwTopCustomers")->topLevelItemCount(), 0);
    EXPECT_EQ(Control<QTreeWidget>("lvwRecentTickets")->topLevelItemCount(), 0);
    auto* chart = Control<DailyBarChart>("picChart");
    EXPECT_TRUE(chart->Bars().isEmpty());
    EXPECT_EQ(chart->EmptyNote(), "(No sales data in last 30 days)");
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(TicketingDashboardScreenTest, TilesListsAndThirtyBarsEndingTodayFollowOneDate)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    // One invoice on each of the 30 days ending today, and one just outside the window.
    for (int back = 0; back <= 30; ++back)
        AddInvoice({.at = Stamp(today.addDays(-back)), .customer = acme, .selling = "1000", .cost = "900",
                    .profit = "100", .number = QStringLiteral("TI-%1").arg(back)});
    // Dated today with the highest id so far, yet expected in neither today's count and total nor
    // the recent list.
    AddInvoice({.at = Stamp(today), .selling = "2500.5", .profit = "-10", .status = "REFUND_REQUESTED", .cancelled = 1,
                .number = "TI-X"});
    ASSERT_NE(OpenDashboard(), nullptr);

    // The loop leaves one invoice a day, so the month so far holds as many as today's day number:
    // on the 14th, 14 invoices and 14,000.00. Going back 30 days reaches the 1st even on the 31st.
    const int monthDays = today.day();
    const QStringList tiles = Tiles();
    EXPECT_EQ(tiles.mid(0, 5), (QStringList{"1", "1,000.00", "100.00", "31", QString::number(monthDays)}));
    EXPECT_EQ(tiles.at(5), (Money("1000") * monthDays).Format());
    EXPECT_EQ(tiles.at(10), "1");

    QStringList expected;
    // Counts down from 29 to 0 because the bars run from the oldest day to today.
    for (int back = 29; back >= 0; --back)
        expected << today.addDays(-back).toString(QStringLiteral("dd"));
    EXPECT_EQ(Labels(), expected); // today's bar is the last, the 31st day back is not drawn

    auto* top = Control<QTreeWidget>("lvwTopCustomers");
    ASSERT_EQ(top->topLevelItemCount(), 1);
    // The customer's count is the month's invoices, not all 31 that were inserted.
    EXPECT_EQ(top->topLevelItem(0)->text(1), QString::number(monthDays));
    auto* recent = Control<QTreeWidget>("lvwRecentTickets");
    // 31 live invoices exist, so ten rows show the list's limit. TI-30 has the oldest date but was
    // inserted last, which tells ordering by id from ordering by date.
    ASSERT_EQ(recent->topLevelItemCount(), 10);
    EXPECT_EQ(recent->topLevelItem(0)->text(0), "TI-30"); // the newest id among live invoices
    EXPECT_EQ(recent->topLevelItem(0)->text(2), "ACME");

    // F5 reads everything again.
    AddInvoice({.at = Stamp(today), .selling = "1", .number = "TI-NEW"});
    // The key goes to the list rather than the form, so the refresh must work while a child
    // control has the focus.
    recent->setFocus();
    QTest::keyClick(recent, Qt::Key_F5);
    EXPECT_EQ(Tiles().first(), "2");
    EXPECT_EQ(recent->topLevelItem(0)->text(0), "TI-NEW");
    EXPECT_EQ(Labels().size(), 30);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(TicketingDashboardScreenTest, WithoutTheViewRightTheDashboardIsRefused)
{
    RevokeAll();
    EXPECT_EQ(OpenMenuRow("MENU_TICKETING_DASHBOARD2"), nullptr);
    // Comparing the whole list also proves that the refusal is reported once.
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View Ticketing Dashboard\" (TICKETING_DASHBOARD_VIEW). No role holds it yet."});
}
