/*
 * Tests the donor and beneficiary figures of the party dashboard: distinct donors, averages,
 * anonymous and identified totals, and the ranked grids. Each test writes donations and relief
 * through the fixture's helpers, then compares the functions' results with sums worked out by
 * hand. Dates are fixed in 2026 and the fixture's today is passed in where a figure concerns the
 * current year, so the results don't hang on the clock.
 */
#include "VCDashboardFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCPartyDashboard.h"

namespace vc_party_dashboard_test {

namespace dash = mdlVCPartyDashboard;

Currency Money(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

class VCPartyFiguresTest : public VCDashboardTest {
public:
    // Pads the day to two digits, so ThisYear(2) gives 2026-01-02 and the text stays a valid ISO
    // date.
    QString ThisYear(int day = 1) const { return QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')); }
};

TEST_F(VCPartyFiguresTest, NoDonationsGiveZeroesAndAnEvenBreakdown)
{
    // The only gift belongs to another tenant, so the zeroes below also prove that the figures are
    // kept per tenant.
    Donate({.amount = "50", .date = ThisYear(), .name = QStringLiteral("ELSEWHERE")}, otherTenant);
    EXPECT_EQ(dash::GetVCDistinctDonorCount(), 0);
    EXPECT_EQ(dash::GetVCDonorsThisYearCount(today), 0);
    EXPECT_TRUE(dash::GetVCAverageDonation().IsZero());
    EXPECT_TRUE(dash::GetVCAnonymousDonationTotal().IsZero());
    // With both amounts zero there is no total to divide by, and the shares must still read 0.0%.
    // In the next case the total is 1,000, so 750 makes 75.0% and 250 makes 25.0%.
    EXPECT_EQ(dash::BreakdownLine({}, {}), "Identified: 0 (0.0%)    |    Anonymous: 0 (0.0%)");
    EXPECT_EQ(dash::BreakdownLine(Money("750"), Money("250")), "Identified: 750 (75.0%)    |    Anonymous: 250 (25.0%)");
    EXPECT_TRUE(dash::LoadTopDonorsGrid(10).isEmpty());
    EXPECT_TRUE(dash::LoadTopBeneficiariesGrid(10).isEmpty());
    EXPECT_TRUE(dash::LoadOverlapGrid(20).isEmpty());
}

TEST_F(VCPartyFiguresTest, DonorsCountOncePerFamilyOrNameAndPhone)
{
    const int family = Family(QStringLiteral("T1"));
    struct Case {
        VCDashboardTest::Gift gift;
        const char* why;
    };
    // The seven gifts that are not cancelled add up to 265. The cancelled 1,000 is large enough to
    // upset any figure that took it in.
    const QList<Case> cases = {
        {{.amount = "100", .date = ThisYear(), .familyId = family, .name = QStringLiteral("HEAD")}, "family"},
        {{.amount = "40", .date = ThisYear(2), .familyId = family, .anonymous = true}, "same family, anonymous"},
        {{.amount = "30", .date = ThisYear(), .name = QStringLiteral("ALI"), .phone = QStringLiteral("0771")}, "outside"},
        {{.amount = "20", .date = QStringLiteral("2024-05-05"), .name = QStringLiteral("ALI"), .phone = QStringLiteral("0771")},
         "same name and phone, other year"},
        {{.amount = "10", .date = QStringLiteral("2024-05-05"), .name = QStringLiteral("ALI"), .phone = QStringLiteral("0772")},
         "same name, other phone"},
        {{.amount = "60", .date = ThisYear(), .name = QStringLiteral("SECRET"), .anonymous = true}, "anonymous outside"},
        {{.amount = "5", .date = ThisYear(), .name = QStringLiteral("  "), .phone = QStringLiteral("0773")}, "blank name"},
        {{.amount = "1000", .date = ThisYear(), .name = QStringLiteral("VOID"), .cancelled = true}, "cancelled"},
    };
    for (const Case& c : cases)
        Donate(c.gift);

    EXPECT_EQ(dash::GetVCDistinctDonorCount(), 3); // the family, ALI/0771, ALI/0772
    // This year: the family and ALI/0771; the blank name counts in neither figure.
    EXPECT_EQ(dash::GetVCDonorsThisYearCount(today), 2);
    EXPECT_LE(dash::GetVCDonorsThisYearCount(today), dash::GetVCDistinctDonorCount());
    // 40 from the family plus 60 from outside; an anonymous gift counts here even when its family
    // is known.
    EXPECT_EQ(dash::GetVCAnonymousDonationTotal(), Money("100"));
    // 100 + 30 + 20 + 10 + 5 = 165. The gift with a blank name is not flagged anonymous, so its 5
    // belongs here although it adds no donor.
    EXPECT_EQ(dash::GetVCIdentifiedDonationTotal(), Money("165"));
    EXPECT_EQ(dash::GetVCAverageDonation(), Money("37.8571")); // 265 / 7, halves to even

    // Ranked by total, without anonymous gifts: the family shows one gift of 100, not two of 140.
    // ALI with phone 0771 joins 30 and 20 from two years and keeps the later date. The blank name
    // still gets a row of its own.
    EXPECT_EQ(dash::LoadTopDonorsGrid(10),
              (QList<QStringList>{{"T1 FAMILY T1", "", "1", "100.00", "2026-01-01"},
                                  {"ALI (external)", "0771", "2", "50.00", "2026-01-01"},
                                  {"ALI (external)", "0772", "1", "10.00", "2024-05-05"},
                                  {"   (external)", "0773", "1", "5.00", "2026-01-01"}}));
    EXPECT_EQ(dash::LoadTopDonorsGrid(2).size(), 2);
    EXPECT_TRUE(dash::LoadTopDonorsGrid(0).isEmpty());

    // Flags never set count as 0: the same donors and figures.
    const QList<QStringList> top = dash::LoadTopDonorsGrid(10);
    for (const char* flag : {"IsCancelled", "IsAnonymous"})
        ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_VC_Donation SET %1 = NULL WHERE %1 = 0").arg(QLatin1String(flag))));
    EXPECT_EQ(dash::GetVCDistinctDonorCount(), 3);
    EXPECT_EQ(dash::GetVCDonorsThisYearCount(today), 2);
    EXPECT_EQ(dash::GetVCIdentifiedDonationTotal(), Money("165"));
    EXPECT_EQ(dash::LoadTopDonorsGrid(10), top);
}

TEST_F(VCPartyFiguresTest, BeneficiariesAndFamiliesWhoDoBoth)
{
    const int both = Family(QStringLiteral("B1"));
    const int receiver = Family(QStringLiteral("R1"));
    const int gone = Family(QStringLiteral("X1"), QStringLiteral("ACTIVE"), true);
    const int refused = Family(QStringLiteral("N1"));
    Donate({.amount = "300", .date = QStringLiteral("2024-02-02"), .familyId = both, .anonymous = true});
    Relief(both, "50", QStringLiteral("2026-02-01"));
    Relief(receiver, "500", QStringLiteral("2026-02-03"), QStringLiteral("DISBURSED"), false);
    Relief(receiver, "25", QStringLiteral("2026-02-05"));
    Donate({.amount = "70", .date = ThisYear(), .familyId = gone});
    Relief(gone, "10", QStringLiteral("2026-02-01"));
    Relief(refused, "999", QStringLiteral("2026-02-01"), QStringLiteral("CANCELLED"));
    Donate({.amount = "999", .date = ThisYear(), .familyId = refused});

    // R1, B1 and X1 received relief. N1's only relief is cancelled, so it is no beneficiary, and
    // its gift of 999 doesn't place it among the families who do both.
    EXPECT_EQ(dash::GetVCBeneficiaryFamilyCount(), 3);
    EXPECT_EQ(dash::GetVCDonorBeneficiaryFamilyCount(), 2); // the cancelled family too
    // R1 leads with 500 + 25 = 525 and shows the date of its later relief.
    EXPECT_EQ(dash::LoadTopBeneficiariesGrid(10),
              (QList<QStringList>{{"R1", "FAMILY R1", "2", "525.00", "2026-02-05"},
                                  {"B1", "FAMILY B1", "1", "50.00", "2026-02-01"},
                                  {"X1", "FAMILY X1", "1", "10.00", "2026-02-01"}}));
    // B1's gift was anonymous, yet its 300 counts here. X1 also gave and received and is in the
    // count of two above, but this grid leaves it out.
    EXPECT_EQ(dash::LoadOverlapGrid(20), (QList<QStringList>{{"B1", "FAMILY B1", "300.00", "50.00"}}));
}

} // namespace vc_party_dashboard_test
