/*
 * Makes campaigns, pledges and donations through the services, so their checks and postings run as
 * they would for a user. A test usually takes a campaign id from NewCampaign, fills a donation
 * with Gift, changes what it needs and posts it with Donate. PledgeState and DonationSnapshot then
 * read the stored rows back for comparison.
 */
#include "VCDonationFixture.h"
#include "FaultSweep.h"
#include "core/db/mdlDB.h"

void VCDonationTest::SetUp()
{
    VCCollectionTest::SetUp();
    Grant({"VCDONCAMP_VIEW", "VCDONCAMP_ADD", "VCDONCAMP_EDIT", "VCDONCAMP_MANAGE", "VCDONATION_RECORD",
           "VCPLEDGE_VIEW", "VCPLEDGE_ADD", "VCPLEDGE_EDIT", "VCPLEDGE_CANCEL", "RECEIPT_ADD"});
}

int VCDonationTest::NewCampaign(const QString& name, const QString& code, QString* message)
{
    mdlVCDonation::Campaign campaign;
    campaign.name = name;
    campaign.code = code;
    campaign.type = QStringLiteral("GENERAL");
    campaign.target = Money("50000");
    // The fixed dates follow one another: the campaign starts on 1 January 2025, pledges are dated
    // 1 February and gifts 5 March.
    campaign.startDate = QDate(2025, 1, 1);
    mdlVCDonation::SaveResult result;
    // Stands in when the caller passes no `message`, so the service is handed a valid pointer
    // either way.
    QString ignored;
    mdlVCDonation::SaveDonationCampaign(campaign, &result, message ? message : &ignored);
    return result.campaignId;
}

int VCDonationTest::PledgeTo(int campaignId, const char* amount, int familyId, const QString& donor,
                             const QDate& expected, QString* message)
{
    mdlVCPledge::Pledge pledge;
    pledge.campaignId = campaignId;
    pledge.familyId = familyId;
    pledge.donorName = donor;
    pledge.amount = Money(amount);
    pledge.pledgeDate = QDate(2025, 2, 1);
    pledge.expectedDate = expected;
    QString ignored;
    return mdlVCPledge::SavePledge(pledge, message ? message : &ignored);
}

mdlVCDonationPosting::Donation VCDonationTest::Gift(int campaignId, const char* amount) const
{
    // Nothing is stored here; the donation is a plain value until Donate posts it. `cash` is the
    // method id held by the collection fixture.
    mdlVCDonationPosting::Donation d;
    d.campaignId = campaignId;
    d.donorName = QStringLiteral("ALI");
    d.date = QDate(2025, 3, 5);
    d.methodId = cash;
    d.amount = Money(amount);
    return d;
}

int VCDonationTest::Donate(const mdlVCDonationPosting::Donation& donation, QString* message)
{
    QString ignored;
    // Any question the service asks is answered with yes and recorded in `asked`.
    return mdlVCDonationPosting::PostDonation(donation, Answer(true), message ? message : &ignored);
}

QString VCDonationTest::PledgeState(int pledgeId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Status, AmountReceived FROM tbl_VC_Pledge WHERE PledgeID = ?"), {pledgeId});
    if (!rs || rs->Eof())
        return QStringLiteral("<none>");
    return rs->Text(QStringLiteral("Status")) + QLatin1Char(' ') + rs->Money(QStringLiteral("AmountReceived")).ToString(2);
}

QString VCDonationTest::DonationSnapshot()
{
    // Counts show added or removed rows. Pledges are read by content, because a change to their
    // status or received amount leaves the count alone, and the sum over the number series shows a
    // number that was used up.
    return SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail",
                       "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_AuditLog",
                       "SELECT COUNT(*) FROM tbl_AccountHead", "SELECT COUNT(*) FROM tbl_AccountGroup",
                       "SELECT COUNT(*) FROM tbl_Party", "SELECT COUNT(*) FROM tbl_VC_DonationCampaign",
                       "SELECT COUNT(*) FROM tbl_VC_Donation",
                       "SELECT Status, AmountReceived FROM tbl_VC_Pledge ORDER BY PledgeID",
                       "SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"});
}
