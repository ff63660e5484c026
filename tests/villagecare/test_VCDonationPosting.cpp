/*
 * Posts donations through Donate against a real database and reads the result back from the
 * receipt, ledger, pledge, donation and audit tables. Each test starts from a campaign and a
 * family that the fixture sets up, takes a valid donation from Gift and changes the fields it is
 * about. Donate gives a receipt ID on success, and 0 with a message on refusal, so a test checks
 * both the return value and the stored rows. Refusals and injected faults are judged by comparing
 * DonationSnapshot before and after.
 */
#include "FaultSweep.h"
#include "VCDonationFixture.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace vc_donation_posting_test {

using namespace mdlVCDonationPosting;

class VCDonationPostingTest : public VCDonationTest {
public:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base setup has to be invoked by hand, and
        // before the two lines that insert rows.
        VCDonationTest::SetUp();
        campaign = NewCampaign(QStringLiteral("Roof Fund"));
        family = Family(QStringLiteral("T1"), area);
    }
    int campaign = 0;
    int family = 0;
};

TEST_F(VCDonationPostingTest, ADonationIsAReceiptToTheCampaignPartyAndPaysItsPledge)
{
    // The pledge is bound to the family as well as the campaign, and the donation below names
    // both, so all three have to agree.
    const int pledge = PledgeTo(campaign, "1000", family);
    Donation d = Gift(campaign, "400");
    d.familyId = family;
    d.pledgeId = pledge;
    d.notes = QStringLiteral("  for the roof ");
    d.reference = QStringLiteral("SLIP-7");
    QString message;
    const int receipt = Donate(d, &message);
    ASSERT_GT(receipt, 0) << message.toStdString();
    const int head = Field("tbl_VC_DonationCampaign", "CampaignID", campaign, "IncomeAccountID").toInt();
    // The cash head carries 400.00 in the first amount column and the campaign's income account
    // carries 400.00 in the second, so the entry balances.
    EXPECT_EQ(Ledger(receipt), QStringList({QStringLiteral("%1|400.00|0.00").arg(cashHead),
                                            QStringLiteral("%1|0.00|400.00").arg(head)}));
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "ReferenceType"), "VC_DONATION");
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "ReferenceID").toInt(), campaign);
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "PartyID").toInt(),
              Field("tbl_VC_DonationCampaign", "CampaignID", campaign, "SystemPartyID").toInt());
    // The note keeps its blanks: the separator's own space is followed by the two leading ones,
    // and the trailing one stays at the end.
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "Remarks"),
              QStringLiteral("[VC Donation] Roof Fund | Donor: ALI (T1) | Pledge #%1 | Amount 400.00 |   for the roof ")
                  .arg(pledge));
    EXPECT_EQ(ExecScalar("SELECT ReferenceNo FROM tbl_ReceiptDetail WHERE ReceiptID = ?", {receipt}).toString(), "SLIP-7");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE ReceiptID = ? AND PledgeID = ? AND DonorFamilyID = ?",
                    {receipt, pledge, family}),
              1);
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_Donation'").toString(),
              "Donation posted | ALI (T1) | 400.00");
    EXPECT_EQ(PledgeState(pledge), "PARTIAL 400.00");

    // Paid sums add up over the donations: 400 + 600 reaches the pledged 1000 and turns PARTIAL
    // into PAID, and a further 50 is still accepted, giving PAID 1050.00.
    const struct {
        const char* amount;
        const char* state;
    } next[] = {{"600", "PAID 1000.00"}, {"50", "PAID 1050.00"}};
    for (const auto& n : next) {
        d.amount = Money(n.amount);
        ASSERT_GT(Donate(d, &message), 0) << message.toStdString();
        EXPECT_EQ(PledgeState(pledge), QString::fromLatin1(n.state));
    }
}

// Covers the refusals in the order Donate checks its input, then the missing right. Every refused
// donation must return 0, give its exact message and leave the snapshot unchanged.
TEST_F(VCDonationPostingTest, RefusedDonationsWriteNothing)
{
    const int closed = NewCampaign(QStringLiteral("Closed Fund"));
    QString message;
    mdlVCDonation::CloseDonationCampaign(closed, QStringLiteral("CLOSED"), {}, &message);
    const int partyless = NewCampaign(QStringLiteral("Broken"));
    // The party is removed by direct SQL after creation, since a campaign made by NewCampaign has
    // one.
    Exec("UPDATE tbl_VC_DonationCampaign SET SystemPartyID = NULL WHERE CampaignID = ?", {partyless});
    const int named = NewCampaign(QStringLiteral("Named Only"));
    Exec("UPDATE tbl_VC_DonationCampaign SET AllowAnonymous = 0 WHERE CampaignID = ?", {named});
    // This campaign is ACTIVE in its own tenant, yet the refusal below shows an empty status: the
    // lookup is bound to the current tenant and finds no row.
    const int foreign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, Status) "
                               "VALUES (?, 'Theirs', 'ACTIVE')",
                               {otherTenant}, "CampaignID");
    const int otherPledge = PledgeTo(NewCampaign(QStringLiteral("Well")), "100");
    const int cancelledPledge = PledgeTo(campaign, "100");
    mdlVCPledge::CancelPledge(cancelledPledge, QStringLiteral("x"), &message);
    const int theirFamily = AddFamily(QStringLiteral("F9"), 0, otherTenant);

    // Starts each case from a valid donation of 100 and applies its change, so the refusal can be
    // traced to the changed fields alone.
    const auto with = [&](auto change) {
        Donation d = Gift(campaign, "100");
        change(d);
        return d;
    };
    // The first two cases break two fields at once to pin the order of checks: campaign before
    // amount, and amount before payment method. Reordering the checks would change which message
    // comes out.
    const struct {
        Donation donation;
        QString refusal;
    } cases[] = {
        {with([](Donation& d) { d.campaignId = 0; d.amount = {}; }), "Select a campaign."},
        {with([](Donation& d) { d.amount = {}; d.methodId = 0; }), "Amount must be positive."},
        {with([](Donation& d) { d.methodId = 0; }), "Select a payment method."},
        {with([](Donation& d) { d.amount = Currency::FromUnits(99'999'999'999'999); }),
         "A donation cannot be more than 1,000,000,000.00; 99,999,999,999,999.00 was entered."},
        {with([&](Donation& d) { d.campaignId = closed; }), "Campaign is not active (status: CLOSED)."},
        {with([&](Donation& d) { d.campaignId = foreign; }), "Campaign is not active (status: )."},
        {with([&](Donation& d) { d.campaignId = partyless; }),
         "Campaign is missing its system party. Re-save the campaign."},
        {with([&](Donation& d) { d.campaignId = named; d.anonymous = true; }),
         "This campaign does not accept anonymous donations."},
        {with([&](Donation& d) { d.familyId = theirFamily; }), "Family not found."},
        {with([&](Donation& d) { d.pledgeId = otherPledge; }), "The pledge is not an open pledge of this campaign."},
        {with([&](Donation& d) { d.pledgeId = cancelledPledge; }), "The pledge is not an open pledge of this campaign."},
    };
    // Taken after the setup, because closing a campaign and cancelling a pledge write rows
    // themselves.
    const QString before = DonationSnapshot();
    for (const auto& c : cases) {
        EXPECT_EQ(Donate(c.donation, &message), 0);
        EXPECT_EQ(message, c.refusal);
        EXPECT_EQ(DonationSnapshot(), before) << c.refusal.toStdString();
    }
    EXPECT_EQ(PledgeState(cancelledPledge), "CANCELLED 0.00");
    // This comes last because it takes the right away for the rest of the test. The reload is
    // needed for the permission check to see the deleted rows.
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'VCDONATION_RECORD'");
    mdlPermission::LoadActionPermissions(role);
    EXPECT_EQ(Donate(Gift(campaign, "100"), &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"VC Record Donation\" (VCDONATION_RECORD). "
                       "No role holds it yet.");
}

TEST_F(VCDonationPostingTest, AnonymousAndDraftDonations)
{
    // Status is left out so that the column default applies. The system party is copied from the
    // first campaign, because a campaign without one is refused.
    const int draft = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, SystemPartyID) "
                             "SELECT TenantID, 'Aid', SystemPartyID FROM tbl_VC_DonationCampaign WHERE CampaignID = ?",
                             {campaign}, "CampaignID");
    QString message;
    EXPECT_GT(Donate(Gift(draft, "10"), &message), 0) << message.toStdString();

    // Anonymity hides the name but not the link: the receipt remarks leave out the token T1, while
    // the donation row still stores DonorFamilyID.
    Donation d = Gift(campaign, "75");
    d.anonymous = true;
    d.familyId = family;
    d.donorName = QStringLiteral("Anonymous");
    const int receipt = Donate(d, &message);
    ASSERT_GT(receipt, 0) << message.toStdString();
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", receipt, "Remarks"),
              "[VC Donation] Roof Fund | Donor: Anonymous | Amount 75.00 | (Anonymous)");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE ReceiptID = ? AND IsAnonymous = 1 AND DonorFamilyID = ?",
                    {receipt, family}),
              1);
    QList<GridRow> rows;
    ASSERT_TRUE(LoadDonationsGrid(campaign, family, &rows, &message));
    ASSERT_EQ(rows.size(), 1);
    // The grid replaces the donor's name but still carries the family's token.
    EXPECT_EQ(rows.first().donor, "(Anonymous)");
    EXPECT_EQ(rows.first().token, "T1");
    EXPECT_EQ(rows.first().receiptNo, Field("tbl_Receipt", "ReceiptID", receipt, "ReceiptNo"));
    // Zero lifts a filter, so both the draft campaign's donation and the anonymous one are listed.
    ASSERT_TRUE(LoadDonationsGrid(0, 0, &rows, &message));
    EXPECT_EQ(rows.size(), 2);
}

TEST_F(VCDonationPostingTest, AFaultAtAnyStatementOfADonationLeavesNothing)
{
    // With a family and a pledge set, the sweep also covers the statements that deal with them.
    const int pledge = PledgeTo(campaign, "1000", family);
    Donation d = Gift(campaign, "400");
    d.familyId = family;
    d.pledgeId = pledge;
    msgs.answers.clear();
    FailEachStatementInTurn([&] { return Donate(d) > 0; }, &DonationSnapshot);
    // Just one run may have counted towards the pledge. A second 400 left behind by a failed run
    // would show as 800.00.
    EXPECT_EQ(PledgeState(pledge), "PARTIAL 400.00");
}

TEST_F(VCDonationPostingTest, AFamilyDonationWithoutANameGoesUnderItsActiveHead)
{
    // The donor name falls back to the family's own name while there is no active head. An
    // inactive head changes nothing, an active one takes over, and another tenant's family yields
    // an empty string.
    EXPECT_EQ(FamilyDonorName(family), "FAMILY T1");
    AddMember(family, QStringLiteral("OLD HEAD"), {}, true, false);
    EXPECT_EQ(FamilyDonorName(family), "FAMILY T1");
    AddMember(family, QStringLiteral("HEAD"), {}, true);
    EXPECT_EQ(FamilyDonorName(family), "HEAD");
    EXPECT_EQ(FamilyDonorName(AddFamily(QStringLiteral("F9"), 0, otherTenant)), QString());
}

} // namespace vc_donation_posting_test
