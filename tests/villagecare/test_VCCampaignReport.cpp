/*
 * Tests the yearly reports on donation and relief campaigns: which campaigns are chosen, what is
 * summed for each and how percentages and totals are worded. The helpers write campaigns, gifts,
 * pledges and relief rows straight into the tables, including cancelled ones and those of another
 * tenant that the reports must leave out. Each test then runs a report for a range of years and a
 * status, and compares its rows and its totals line, which is made from those rows.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCampaignReport.h"

namespace vc_campaign_report_test {

using namespace mdlVCCampaignReport;

class VCCampaignReportTest : public VCCollectionTest {
public:
    // A tenantId of 0 means the signed-in tenant. The member itself cannot be the default, since
    // C++ does not allow a non-static member as a default argument. EndDate is not written, so the
    // report must cope with a campaign that has none.
    int Donation(const char* name, const char* target, const char* start, const char* status = "ACTIVE",
                 int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, CampaignType, TargetAmount, "
                      "StartDate, Status) VALUES (?, ?, 'GENERAL', ?, ?, ?)",
                      {tenantId ? tenantId : tenant, name, QVariant::fromValue(Money(target)), start, status}, "CampaignID");
    }
    // A cancelled gift keeps its amount, so the report has to look at IsCancelled to leave it out.
    void Gift(int campaign, const char* amount, bool cancelled = false, int tenantId = 0)
    {
        Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonationAmount, IsCancelled) VALUES (?, ?, ?, ?)",
             {tenantId ? tenantId : tenant, campaign, QVariant::fromValue(Money(amount)), cancelled ? 1 : 0});
    }
    void Pledge(int campaign, const char* amount, const char* status)
    {
        Exec("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, PledgeAmount, Status) VALUES (?, ?, ?, ?)",
             {tenant, campaign, QVariant::fromValue(Money(amount)), status});
    }
    int Relief(const char* name, const char* budget, const char* start, const char* status = "ACTIVE")
    {
        return Insert("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, ReliefType, DistributionType, "
                      "BudgetAmount, StartDate, Status) VALUES (?, ?, 'EID', 'CASH', ?, ?, ?)",
                      {tenant, name, QVariant::fromValue(Money(budget)), start, status}, "ReliefCampaignID");
    }
    // A goods row, or a cash row with a payment that stands or was cancelled.
    void Give(int campaign, int family, const char* amount, bool cashRow, const char* status = "DISBURSED",
              bool paymentCancelled = false)
    {
        // Stays null for a goods row, so PaymentID is stored as NULL, and that is what sets goods
        // apart from cash.
        QVariant payment;
        if (cashRow)
            payment = Insert("INSERT INTO tbl_Payment (TenantID, PaymentNo, TotalAmount, IsCancelled) VALUES (?, 'P', ?, ?)",
                             {tenant, QVariant::fromValue(Money(amount)), paymentCancelled ? 1 : 0}, "PaymentID");
        Exec("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, AmountOrUnits, Status, "
             "PaymentID) VALUES (?, ?, ?, ?, ?, ?)",
             {tenant, campaign, family, QVariant::fromValue(Money(amount)), status, payment});
    }
};

TEST_F(VCCampaignReportTest, PercentagesShowOneDecimalHalvesAwayFromZeroAndADashWithoutABase)
{
    // A base of zero or below gives a dash, while a part of zero gives 0.0%. Halves go up: 1 of 16
    // is 6.25 and shows as 6.3%, and 0.5 of 1000 is 0.05 and shows as 0.1%. More than the whole is
    // not capped.
    const struct {
        const char* part;
        const char* base;
        const char* shown;
    } cases[] = {{"150", "0", "-"},         {"150", "-5", "-"},       {"150", "100", "150.0%"},
                 {"1", "3", "33.3%"},        {"1", "16", "6.3%"},      {"0", "100", "0.0%"},
                 {"0.5", "1000", "0.1%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentText(Money(c.part), Money(c.base)), c.shown) << c.part << " / " << c.base;
}

TEST_F(VCCampaignReportTest, DonationsCountWhatIsNotCancelledWithinTheYearsAndStatus)
{
    const int roof = Donation("Roof", "1234.50", "2025-03-01");
    const int well = Donation("Well", "0.40", "2024-01-01", "CLOSED");
    // Old starts one day before the first year asked for, and Foreign lies within the years but
    // belongs to another tenant.
    Donation("Old", "100", "2023-12-31");
    Donation("Foreign", "100", "2025-01-01", "ACTIVE", otherTenant);
    Gift(roof, "150");
    Gift(roof, "99", true);
    // A partly paid pledge counts with its full 300; the cancelled one does not count.
    Pledge(roof, "300", "PARTIAL");
    Pledge(roof, "500", "CANCELLED");
    Gift(well, "1");

    QList<DonationRow> rows;
    QString message;
    ASSERT_TRUE(RunDonationCampaignReport({2024, 2025, QStringLiteral("all")}, &rows, &message)) << message.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Roof"); // newest start first
    EXPECT_EQ(rows[0].received.ToString(2), "150.00");
    EXPECT_EQ(rows[0].pledged.ToString(2), "300.00");
    EXPECT_FALSE(rows[0].endDate.isValid());
    EXPECT_EQ(rows[1].name, "Well");
    // The targets add up to 1,234.90 and show as 1,235 in whole units; the gifts are 150 and 1.
    EXPECT_EQ(DonationTotalsLine(rows), "2 campaigns | Target 1,235 | Pledged 300 | Received 151");

    // The status is matched without regard to case. A range that ends before it starts is no
    // error; it selects nothing.
    const struct {
        int first;
        int last;
        const char* status;
        QStringList names;
    } selections[] = {{2024, 2025, "CLOSED", {"Well"}},
                      {2024, 2025, "closed", {"Well"}},
                      {2025, 2024, "ALL", {}},
                      {2023, 2023, "ALL", {"Old"}}};
    for (const auto& s : selections) {
        // The same list is passed in each round, so the report must replace its contents and not
        // add to them.
        ASSERT_TRUE(RunDonationCampaignReport({s.first, s.last, QString::fromLatin1(s.status)}, &rows, &message));
        QStringList names;
        for (const auto& r : rows)
            names << r.name;
        EXPECT_EQ(names, s.names) << s.first << "-" << s.last << " " << s.status;
    }
    ASSERT_TRUE(RunDonationCampaignReport({2025, 2024, QStringLiteral("ALL")}, &rows, &message));
    EXPECT_EQ(DonationTotalsLine(rows), "0 campaigns | Target 0 | Pledged 0 | Received 0");
}

TEST_F(VCCampaignReportTest, ReliefKeepsMoneyApartFromUnitsAndCountsFamiliesPerCampaign)
{
    // Both families receive something from Flood, but what the second one gets is cancelled, so it
    // must not be counted as reached.
    const int other = Family(QStringLiteral("T2"), area);
    const int family = Family(QStringLiteral("T1"), area);
    const int flood = Relief("Flood", "10000", "2025-06-01");
    const int eid = Relief("Eid", "0", "2025-04-01");
    // For Flood the cash that stands is 600 + 400, and the 5 are units of goods. The 50 falls out
    // by its own status and the 70 by its cancelled payment, although that row still says
    // DISBURSED.
    Give(flood, family, "600", true);
    Give(flood, family, "400", true);
    Give(flood, family, "5", false);
    Give(flood, other, "50", true, "CANCELLED");
    Give(flood, other, "70", true, "DISBURSED", true); // its payment was cancelled elsewhere
    Give(eid, family, "100", true);

    QList<ReliefRow> rows;
    QString message;
    ASSERT_TRUE(RunReliefCampaignReport({2025, 2025, QStringLiteral("ALL")}, &rows, &message)) << message.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Flood");
    EXPECT_EQ(mdlVCRelief::FormatTotal(rows[0].distributed), "1,000.00 + 5 units");
    EXPECT_EQ(rows[0].families, 1);
    // The percentage is taken from the cash alone: 1,000 of 10,000 is 10.0%, and the 5 units stay
    // out of it. Eid has a budget of 0 and therefore shows a dash.
    EXPECT_EQ(PercentText(rows[0].distributed.cash, rows[0].budget), "10.0%");
    EXPECT_EQ(PercentText(rows[1].distributed.cash, rows[1].budget), "-");
    // One family was reached by both campaigns and counts once in each, which makes 2 touches and
    // not 1 family.
    EXPECT_EQ(ReliefTotalsLine(rows), "2 campaigns | Budget 10,000 | Distributed 1,100 + 5 units | Family-touches 2");
}

} // namespace vc_campaign_report_test
