/*
 * Follows two donations to one campaign through the cancelling of their receipts, one of them
 * paying a pledge. After each step the campaign report, the numbered reports, the income head's
 * ledger balance or the pledge's state must agree on what is left. The steps build on each other,
 * so their order matters: gifts, a refused direct update, a declined question, two cancellations,
 * and a new gift to the reopened pledge.
 */
#include "VCDonationFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlReceipt.h"
#include "schema/mdlReceiptCancelRows.h"
#include "villagecare/mdlVCCampaignReport.h"
#include "villagecare/mdlVCReports.h"

namespace vc_donation_cancel_test {

// A donation's receipt taken back: the campaign's pages and the pledge it paid follow.
class VCDonationCancelTest : public VCDonationTest {
public:
    void SetUp() override
    {
        VCDonationTest::SetUp();
        // Cancelling a receipt needs this right, which the test adds on top of the donation
        // fixture's set-up.
        Grant({"RECEIPT_CANCEL"});
    }
    // The campaign report's received and pledged of the year's campaigns.
    static QString CampaignReport()
    {
        QList<mdlVCCampaignReport::DonationRow> rows;
        QString message;
        EXPECT_TRUE(mdlVCCampaignReport::RunDonationCampaignReport({2025, 2025, QStringLiteral("ALL")}, &rows, &message))
            << message.toStdString();
        return mdlVCCampaignReport::DonationTotalsLine(rows);
    }
    // The rows of a report of the reports screen, cells joined by "|".
    static QStringList Report(int number)
    {
        // The period spans 2025, which takes in the gifts dated 05-Mar-2025 that the expected rows
        // show.
        RowsOnDemand<mdlVCReports::Row> rows;
        QString error;
        EXPECT_TRUE(mdlVCReports::Run(number, {QDate(2025, 1, 1), QDate(2025, 12, 31)}, QDate(2025, 7, 1), &rows, &error))
            << error.toStdString();
        QStringList out;
        for (const mdlVCReports::Row row : rows)
            out << row.shown.join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(VCDonationCancelTest, ACancelledDonationLeavesItsCampaignAndItsPledge)
{
    const int roof = NewCampaign(QStringLiteral("Roof"));
    ASSERT_GT(roof, 0);
    const int pledge = PledgeTo(roof, "1000", 0, QStringLiteral("BAKER"));
    ASSERT_GT(pledge, 0);
    // Donate returns the receipt's id, which is what the update and CancelReceipt below expect.
    const int big = Donate(Gift(roof, "5000"));
    mdlVCDonationPosting::Donation part = Gift(roof, "400");
    part.donorName = QStringLiteral("BAKER");
    part.pledgeId = pledge;
    const int paid = Donate(part);
    ASSERT_GT(big, 0);
    ASSERT_GT(paid, 0);
    ASSERT_EQ(PledgeState(pledge), "PARTIAL 400.00");
    ASSERT_EQ(CampaignReport(), "1 campaigns | Target 50,000 | Pledged 1,000 | Received 5,400");
    // Received is 5,000 + 400 = 5,400, which leaves 44,600 of the 50,000 target and gives 10.8%.
    ASSERT_EQ(Report(1), QStringList{"1|Roof|ACTIVE|50,000.00|1,000.00|5,400.00|44,600.00|10.8%|1|2"});
    ASSERT_EQ(Report(4), (QStringList{"1|ALI||1|1|5,000.00|05-Mar-2025|05-Mar-2025",
                                      "2|BAKER||1|1|400.00|05-Mar-2025|05-Mar-2025"}));
    ASSERT_EQ(Report(2), QStringList{"1|Roof|BAKER||1,000.00|400.00|600.00|PARTIAL|"});

    // A desk of 5.25.10 only marks the receipt cancelled: the database refuses, naming the release.
    {
        // The block gives the refused update a transaction of its own, which ends without a
        // commit, so the figures checked next must be unchanged.
        db::Transaction tx(gConn);
        QString error;
        EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_Receipt SET IsCancelled = 1 WHERE ReceiptID = ? AND TenantID = ?"),
                                   {big, tenant}, &error));
        EXPECT_TRUE(error.contains(mdlReceiptCancelRows::CancelRefusal())) << error.toStdString();
    }
    ASSERT_EQ(CampaignReport(), "1 campaigns | Target 50,000 | Pledged 1,000 | Received 5,400");

    // Answering No must leave the receipt in place. The question names the campaign and the amount
    // it would lose.
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(mdlReceipt::CancelReceipt(big));
    EXPECT_EQ(msgs.texts, QStringList{"Cancelling this receipt takes the donation of 5,000.00 off the campaign \"Roof\".\n\n"
                                      "Cancel Receipt?"});
    msgs.Clear();
    ASSERT_TRUE(mdlReceipt::CancelReceipt(big));
    EXPECT_EQ(CampaignReport(), "1 campaigns | Target 50,000 | Pledged 1,000 | Received 400");
    // Credit less debit gives the head's net income, so the check holds whether a cancellation
    // removes entries or books opposite ones.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Credit), 0) - COALESCE(SUM(l.Debit), 0) FROM tbl_Ledger l "
                                               "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                                               "WHERE h.AccountName = 'Donation: Roof'")),
              Money("400"));
    // Received drops to 400, so 49,600 remains and progress is 0.8%. The last cell falls from 2 to
    // 1 with the donation that left.
    EXPECT_EQ(Report(1), QStringList{"1|Roof|ACTIVE|50,000.00|1,000.00|400.00|49,600.00|0.8%|1|1"});
    EXPECT_EQ(Report(4), QStringList{"1|BAKER||1|1|400.00|05-Mar-2025|05-Mar-2025"});

    msgs.Clear();
    ASSERT_TRUE(mdlReceipt::CancelReceipt(paid));
    // The received amount in the question is the pledge's state after the cancellation: 400 - 400
    // = 0.
    EXPECT_EQ(msgs.texts.value(0), "Cancelling this receipt takes the donation of 400.00 off the campaign \"Roof\" and off the "
                                   "pledge of BAKER (1,000.00, received 0.00 after it).\n\nCancel Receipt?");
    EXPECT_EQ(PledgeState(pledge), "OUTSTANDING 0.00");
    EXPECT_EQ(CampaignReport(), "1 campaigns | Target 50,000 | Pledged 1,000 | Received 0");
    EXPECT_TRUE(Report(4).isEmpty());
    EXPECT_EQ(Report(2), QStringList{"1|Roof|BAKER||1,000.00|0.00|1,000.00|OUTSTANDING|"});
    // Cancelled donations stay in the table with their flag set, so the totals must leave them
    // out.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE IsCancelled = 1"), 2);
    EXPECT_EQ(mdlVCDonation::GetCampaignDonatedTotal(roof), Currency());

    // The pledge is open again: a new donation pays it as the first one did.
    EXPECT_GT(Donate(part), 0);
    EXPECT_EQ(PledgeState(pledge), "PARTIAL 400.00");
}

} // namespace vc_donation_cancel_test
