/*
 * Checks the village care dashboard's figures and lists against rows that the tests insert first.
 * The fixture's helpers write families, charges, pledges, donations and relief; the mdlVCDashboard
 * functions then read them back, and the results are compared as Currency values or as the text a
 * row shows. Amounts are picked so that a row counted by mistake changes the sum. Date-bound
 * figures take the day as an argument, mostly the fixture's today, so rows dated relative to that
 * day land in known periods.
 */
#include "VCDashboardFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCDashboard.h"

namespace vc_dashboard_test {

namespace dash = mdlVCDashboard;

// Amounts are given as text, so "0.5" reaches Currency without passing through a binary
// floating-point number.
Currency Money(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

// Two-decimal text makes a failed comparison readable, and an empty list stays distinct from a
// list of zeroes.
QStringList Texts(const QList<Currency>& amounts)
{
    QStringList texts;
    for (const Currency& a : amounts)
        texts << a.ToString(2);
    return texts;
}

class VCDashboardFiguresTest : public VCDashboardTest {};

TEST_F(VCDashboardFiguresTest, ATenantWithoutDataHasZeroesAndEmptyLists)
{
    // Another tenant's rows never count.
    const int foreign = AddFamily(QStringLiteral("F1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
    Donate({.amount = "500", .date = Back(0), .familyId = foreign}, otherTenant);
    Campaign(QStringLiteral("FOREIGN"), QStringLiteral("ACTIVE"), "100", {}, otherTenant);
    Relief(foreign, "40", Back(0), QStringLiteral("DISBURSED"), true, 0, otherTenant);

    EXPECT_EQ(dash::GetVCActiveFamilyCount(), 0);
    EXPECT_EQ(dash::GetVCSuspendedFamilyCount(), 0);
    EXPECT_EQ(dash::GetVCActiveDonationCampaignCount(), 0);
    EXPECT_EQ(dash::GetVCActiveReliefCampaignCount(), 0);
    EXPECT_TRUE(dash::GetVCOpenPledgeBalance().IsZero());
    EXPECT_TRUE(dash::GetVCPendingChargeBalance().IsZero());
    EXPECT_TRUE(dash::GetVCDonationsThisMonth(today).IsZero());
    EXPECT_TRUE(dash::GetVCDonationsThisYear(today).IsZero());
    EXPECT_TRUE(dash::GetVCReliefThisMonth(today).IsZero());
    QString error;
    // Ageing without charges still yields its five buckets, each zero. An empty list would be a
    // different result and fail here.
    EXPECT_EQ(Texts(dash::GetVCChargeAging(today, &error)), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_TRUE(dash::LoadVCTopCampaigns().isEmpty());
    EXPECT_TRUE(dash::LoadVCRecentActivity().isEmpty());
    // Having no data is an ordinary state, so none of the calls above may have put up a message.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(VCDashboardFiguresTest, CountsFamiliesCampaignsAndOpenBalances)
{
    Family(QStringLiteral("A1"));
    Family(QStringLiteral("A2"));
    Family(QStringLiteral("S1"), QStringLiteral("SUSPENDED"));
    Family(QStringLiteral("C1"), QStringLiteral("ACTIVE"), true);    // cancelled: neither
    Family(QStringLiteral("C2"), QStringLiteral("SUSPENDED"), true); // cancelled: neither
    Family(QStringLiteral("M1"), QStringLiteral("MIGRATED"));
    Campaign(QStringLiteral("ZAKAT"), QStringLiteral("ACTIVE"));
    Campaign(QStringLiteral("ROOF"), QStringLiteral("DRAFT"));
    ReliefCampaign(QStringLiteral("FLOOD"));
    ReliefCampaign(QStringLiteral("OLD"), QStringLiteral("CLOSED"));
    // Open balance is pledged less received, for outstanding and partial pledges: (100 - 25) + (80
    // - 30) = 125. The fulfilled one would add 0 anyway, but counting the cancelled one would give
    // 195.
    Pledge("100", "25", QStringLiteral("OUTSTANDING"));
    Pledge("80", "30", QStringLiteral("PARTIAL"));
    Pledge("90", "90", QStringLiteral("FULFILLED"));
    Pledge("70", "0", QStringLiteral("CANCELLED"));

    EXPECT_EQ(dash::GetVCActiveFamilyCount(), 2);
    EXPECT_EQ(dash::GetVCSuspendedFamilyCount(), 1);
    EXPECT_EQ(dash::GetVCActiveDonationCampaignCount(), 1);
    EXPECT_EQ(dash::GetVCActiveReliefCampaignCount(), 1);
    EXPECT_EQ(dash::GetVCOpenPledgeBalance(), Money("125"));
}

// The due amounts are powers of two, so a wrong bucket total tells which rows strayed into it or
// are missing. Buckets run by days overdue: 0 for not overdue or undated, 1 for 1 to 30 days, 2
// for 31 to 60, 3 for 61 to 90 and 4 beyond that. The rows sit on both sides of each boundary,
// some with a time of day, because only the date may decide.
TEST_F(VCDashboardFiguresTest, AgeingSplitsTheOpenChargesAtDayBoundaries)
{
    const int family = Family(QStringLiteral("A1"));
    struct Case {
        QString dueDate;
        const char* due;
        int bucket; // -1: in no bucket
        // The defaults describe an ordinary open charge, so only the exceptional rows spell out a
        // status or the waived flag.
        QString status = QStringLiteral("PENDING");
        bool waived = false;
    };
    const QList<Case> cases = {
        {{}, "1", 0},                                    // no due date
        {Back(-5), "2", 0},                              // due later
        {Back(0), "4", 0},                               // due today
        {Back(0) + QStringLiteral(" 08:30:00"), "8", 0}, // earlier today
        {Back(1), "16", 1},
        {Back(30) + QStringLiteral(" 23:59:00"), "32", 1},
        {Back(31), "64", 2},
        {Back(60), "128", 2},
        {Back(61), "256", 3},
        {Back(90), "512", 3},
        {Back(91), "1024", 4},
        {Back(400), "2048", 4, QStringLiteral("PARTIAL")},
        {Back(10), "4096", -1, QStringLiteral("PENDING"), true}, // waived
        {Back(10), "8192", -1, QStringLiteral("PAID")},
    };
    Currency expected[5];
    Currency pending;
    for (const Case& c : cases) {
        // 0.50 paid on each, so the open amount is what is left.
        ChargeDue(family, c.due, "0.5", c.dueDate, c.status, c.waived);
        // Rows marked -1 have already been inserted at this point. They are left out of the
        // expectation only, so counting one of them would show in the totals.
        if (c.bucket < 0)
            continue;
        // For example, bucket 0 collects 1 + 2 + 4 + 8 less four times 0.50, which is 13.00. The
        // twelve open rows together leave 4,089.00 pending.
        expected[c.bucket] += Money(c.due) - Money("0.5");
        pending += Money(c.due) - Money("0.5");
    }
    QString error;
    const QList<Currency> aging = dash::GetVCChargeAging(today, &error);
    // Stops the test on a failed or short result, because the loop below reads five entries by
    // index.
    ASSERT_EQ(aging.size(), 5) << error.toStdString();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aging.at(i), expected[i]) << "bucket " << i;
    EXPECT_EQ(dash::GetVCPendingChargeBalance(), pending);

    // A charge whose waived flag was never set is open like one set to 0.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET IsWaived = NULL WHERE IsWaived = 0")));
    EXPECT_EQ(dash::GetVCChargeAging(today, &error), QList<Currency>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(dash::GetVCPendingChargeBalance(), pending);
}

// The given day selects its whole calendar month or year. With today, March donations give 10 + 20
// = 30 and the year gives 10 + 20 + 40 + 80 = 150; the cancelled 320 is in neither. The first two
// rows sit on the first and last second of March, so a date range that ignored the time of day
// would lose the second one.
TEST_F(VCDashboardFiguresTest, MonthAndYearFollowTheGivenDay)
{
    const int family = Family(QStringLiteral("A1"));
    Donate({.amount = "10", .date = QStringLiteral("2026-03-01 00:00:00")});
    Donate({.amount = "20", .date = QStringLiteral("2026-03-31 23:59:59")});
    Donate({.amount = "40", .date = QStringLiteral("2026-02-28")});
    Donate({.amount = "80", .date = QStringLiteral("2026-01-01")});
    Donate({.amount = "160", .date = QStringLiteral("2025-12-31 23:00:00")});
    Donate({.amount = "320", .date = QStringLiteral("2026-03-10"), .cancelled = true});
    // Only the 5 counts as relief paid this month: the 6 was goods, the 7 is cancelled and the 8
    // falls in February.
    Relief(family, "5", QStringLiteral("2026-03-02"));
    Relief(family, "6", QStringLiteral("2026-03-03"), QStringLiteral("DISBURSED"), false); // goods: no payment
    Relief(family, "7", QStringLiteral("2026-03-04"), QStringLiteral("CANCELLED"));
    Relief(family, "8", QStringLiteral("2026-02-27"));

    EXPECT_EQ(dash::GetVCDonationsThisMonth(today), Money("30"));
    EXPECT_EQ(dash::GetVCDonationsThisYear(today), Money("150"));
    EXPECT_EQ(dash::GetVCReliefThisMonth(today), Money("5"));
    // The donation is dated 31 December at 23:00, later than the day asked for. It counts because
    // the figure covers the full month, not just the days up to the given one.
    EXPECT_EQ(dash::GetVCDonationsThisMonth(QDate(2025, 12, 1)), Money("160"));
}

TEST_F(VCDashboardFiguresTest, TopCampaignsShowProgressAndEnd)
{
    const int big = Campaign(QStringLiteral("MASJID ROOF"), QStringLiteral("ACTIVE"), "1000", QStringLiteral("2026-06-30"));
    const int open = Campaign(QStringLiteral("NO TARGET"), QStringLiteral("DRAFT"));
    Campaign(QStringLiteral("CLOSED ONE"), QStringLiteral("CLOSED"), "10");
    Campaign(QStringLiteral("CANCELLED ONE"), QStringLiteral("CANCELLED"), "10");
    // Progress comes from donations that are not cancelled: 333 of 1,000 is 33.3%. Counting the
    // cancelled 500 would show 83.3%.
    Donate({.amount = "333", .date = Back(1), .campaignId = big});
    Donate({.amount = "500", .date = Back(1), .cancelled = true, .campaignId = big});
    Donate({.amount = "50", .date = Back(1), .campaignId = open});

    QList<QStringList> shown;
    for (const auto& row : dash::LoadVCTopCampaigns())
        shown << row.Shown();
    // Closed and cancelled campaigns are absent, while a draft is listed. Without a target there
    // is nothing to divide by, so progress shows "-", and a missing end date shows "open".
    EXPECT_EQ(shown, (QList<QStringList>{
                         {"MASJID ROOF", "1,000.00", "333.00", "33.3%", "ACTIVE", "2026-06-30"},
                         {"NO TARGET", "0.00", "50.00", "-", "DRAFT", "open"},
                     }));
    for (int i = 0; i < 12; ++i)
        Campaign(QStringLiteral("EXTRA %1").arg(i), QStringLiteral("ACTIVE"));
    // Fourteen campaigns now qualify, the two above and twelve extras, and the list stops at ten.
    EXPECT_EQ(dash::LoadVCTopCampaigns().size(), 10);
}

TEST_F(VCDashboardFiguresTest, RecentActivityMergesTheThreeKindsNewestFirst)
{
    const int family = Family(QStringLiteral("T7"));
    const int campaign = Campaign(QStringLiteral("ZAKAT"), QStringLiteral("ACTIVE"));
    const int relief = ReliefCampaign(QStringLiteral("FLOOD"));
    Donate({.amount = "100", .date = Back(1) + QStringLiteral(" 10:00:00"), .name = QStringLiteral("ALI"),
            .campaignId = campaign});
    // Cancelled rows are dated today, so they would head the list if they were let in.
    Donate({.amount = "999", .date = Back(0), .name = QStringLiteral("GONE"), .cancelled = true});
    CollectionReceipt(family, "25", Back(2));
    CollectionReceipt(family, "777", Back(0), true); // cancelled receipt
    // The row must survive without a matching family and show an empty name, since the money was
    // still collected.
    CollectionReceipt(424242, "30", Back(3));        // its family no longer exists
    // Goods appear here, although the monthly relief figure leaves them out.
    Relief(family, "3", Back(4), QStringLiteral("DISBURSED"), false, relief); // goods
    Relief(family, "9", Back(0), QStringLiteral("CANCELLED"), true, relief);

    QList<QStringList> shown;
    for (const auto& row : dash::LoadVCRecentActivity())
        shown << row.Shown();
    EXPECT_EQ(shown, (QList<QStringList>{
                         {Back(1), "DONATION", "ALI", "100.00", "ZAKAT"},
                         {Back(2), "COLLECTION", "FAMILY T7", "25.00", "Collection"},
                         {Back(3), "COLLECTION", "", "30.00", "Collection"},
                         {Back(4), "RELIEF", "T7 FAMILY T7", "3.00", "FLOOD"},
                     }));

    for (int i = 0; i < 25; ++i)
        Donate({.amount = "1", .date = Back(10 + i)});
    // With 4 earlier rows and 25 new donations, 29 qualify, and the list stops at 20.
    EXPECT_EQ(dash::LoadVCRecentActivity().size(), 20);
}

} // namespace vc_dashboard_test
