/*
 * Tests the life of a donation pledge: refusal of bad input, the status that follows from the
 * pledged and the given amounts, cancelling, and the grid. Pledges are saved through the module's
 * own functions and read back either by loading them or straight from the table. Rows of a second
 * tenant are inserted directly, to show that neither edits nor cancelling reach them.
 */
#include "VCDonationFixture.h"
#include "core/db/mdlDB.h"

namespace vc_pledge_test {

using namespace mdlVCPledge;

class VCPledgeTest : public VCDonationTest {
public:
    void SetUp() override
    {
        VCDonationTest::SetUp();
        campaign = NewCampaign(QStringLiteral("Roof Fund"));
        family = Family(QStringLiteral("T1"), area);
    }
    // A pledge that isn't found comes back as a default one, so callers can edit the result
    // without checking an optional.
    Pledge Stored(int id) const
    {
        std::optional<Pledge> p;
        QString message;
        EXPECT_TRUE(LoadPledge(id, &p, &message));
        return p.value_or(Pledge{});
    }
    int campaign = 0;
    int family = 0;
};

TEST_F(VCPledgeTest, RefusedPledgesWriteNothing)
{
    const int theirCampaign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName) VALUES (?, 'X')",
                                     {otherTenant}, "CampaignID");
    const int theirFamily = AddFamily(QStringLiteral("F9"), 0, otherTenant);
    const struct {
        int campaign;
        const char* amount;
        int family;
        const char* donor;
        const char* refusal;
    } cases[] = {
        {0, "0", 0, "ALI", "Select a campaign."},
        {campaign, "0", 0, "ALI", "Pledge amount must be positive."},
        {campaign, "-5", 0, "ALI", "Pledge amount must be positive."},
        {campaign, "100", 0, "   ", "Either pick a donor family or enter a donor name."},
        {theirCampaign, "100", 0, "ALI", "Select a campaign."},
        {campaign, "100", theirFamily, "ALI", "Family not found."},
    };
    // Taken after the other tenant's rows are inserted, so any difference at the end comes from
    // the refused pledges.
    const QString before = DonationSnapshot();
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(PledgeTo(c.campaign, c.amount, c.family, QString::fromLatin1(c.donor), {}, &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(c.refusal)) << c.refusal;
    }
    EXPECT_EQ(DonationSnapshot(), before);
}

TEST_F(VCPledgeTest, AnEditSetsTheStatusFromTheAmountsButNeverLeavesCancelled)
{
    QString message;
    // A family donor needs no name.
    const int id = PledgeTo(campaign, "1000", family, QString(), QDate(2025, 6, 1), &message);
    ASSERT_GT(id, 0) << message.toStdString();
    EXPECT_EQ(PledgeState(id), "OUTSTANDING 0.00");
    EXPECT_EQ(Stored(id).familyId, family);
    mdlVCDonationPosting::Donation d = Gift(campaign, "400");
    d.pledgeId = id;
    ASSERT_GT(Donate(d, &message), 0) << message.toStdString();
    EXPECT_EQ(PledgeState(id), "PARTIAL 400.00");

    // With 400 given, a pledge of 300 or of exactly 400 is PAID and one of 900 is PARTIAL again.
    // The status can therefore move back as well as forward, while the given amount stays as it
    // was.
    const struct {
        const char* amount;
        const char* state;
    } edits[] = {{"300", "PAID 400.00"}, {"900", "PARTIAL 400.00"}, {"400", "PAID 400.00"}};
    for (const auto& e : edits) {
        // Loaded afresh each time, so that each edit starts from the row the previous one left.
        Pledge p = Stored(id);
        p.amount = Money(e.amount);
        EXPECT_EQ(SavePledge(p, &message), id) << message.toStdString();
        EXPECT_EQ(PledgeState(id), QString::fromLatin1(e.state)) << e.amount;
    }
    ASSERT_TRUE(CancelPledge(id, QStringLiteral("changed mind"), &message));
    Pledge p = Stored(id);
    p.amount = Money("5000");
    EXPECT_EQ(SavePledge(p, &message), id);
    // Going by the amounts, 400 of 5,000 would be PARTIAL, but CANCELLED stays. The new amount is
    // saved all the same.
    EXPECT_EQ(PledgeState(id), "CANCELLED 400.00");
    EXPECT_EQ(Field("tbl_VC_Pledge", "PledgeID", id, "PledgeAmount").toDouble(), 5000.0);
    // Three edits in the loop and one after cancelling; the donation and the cancellation itself
    // add no UPDATE row.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Pledge"), QStringLiteral("UPDATE")), 4);
}

TEST_F(VCPledgeTest, CancellingReachesOnlyTheTenantsPledges)
{
    const int id = PledgeTo(campaign, "100");
    const int theirs = Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, Status) "
                              "VALUES (?, 1, 'X', 10, 'OUTSTANDING')",
                              {otherTenant}, "PledgeID");
    QString message;
    // A zero id is refused without a message, unlike an id that is not the tenant's.
    EXPECT_FALSE(CancelPledge(0, QStringLiteral("r"), &message));
    EXPECT_EQ(message, QString());
    EXPECT_FALSE(CancelPledge(theirs, QStringLiteral("r"), &message));
    EXPECT_EQ(message, "The pledge no longer exists.");
    EXPECT_EQ(PledgeState(theirs), "OUTSTANDING 0.00");
    Pledge edit = Stored(id);
    // The rest of the pledge is valid and belongs to this tenant, so only the foreign id can cause
    // the refusal.
    edit.pledgeId = theirs;
    EXPECT_EQ(SavePledge(edit, &message), 0);
    EXPECT_EQ(Field("tbl_VC_Pledge", "PledgeID", theirs, "DonorName"), "X");
    // Cancelling twice records both reasons.
    EXPECT_TRUE(CancelPledge(id, QStringLiteral("first"), &message));
    EXPECT_TRUE(CancelPledge(id, QStringLiteral("second"), &message));
    EXPECT_EQ(Field("tbl_VC_Pledge", "PledgeID", id, "CancelReason"), "second");
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Pledge"), QStringLiteral("CANCEL")), 2);
}

TEST_F(VCPledgeTest, TheGridListsEveryPledgeNewestFirst)
{
    const int other = NewCampaign(QStringLiteral("Well"));
    const int first = PledgeTo(campaign, "100", family, QStringLiteral("A"));
    const int second = PledgeTo(campaign, "200", 0, QStringLiteral("B"));
    const int elsewhere = PledgeTo(other, "300", 0, QStringLiteral("C"));
    // Without a date this pledge sorts last, although it was entered last and the grid shows
    // today's date for it.
    Exec("UPDATE tbl_VC_Pledge SET PledgeDate = NULL WHERE PledgeID = ?", {elsewhere});
    QString message;
    CancelPledge(second, QStringLiteral("x"), &message);
    QList<GridRow> rows;
    ASSERT_TRUE(LoadPledgesGrid(campaign, &rows, &message)) << message.toStdString();
    // Cancelled pledges stay listed. Neither of the two was given a date, so the one entered later
    // comes first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).pledgeId, second);
    EXPECT_EQ(rows.at(0).status, "CANCELLED");
    EXPECT_EQ(rows.at(1).pledgeId, first);
    EXPECT_EQ(rows.at(1).token, "T1");
    EXPECT_EQ(rows.at(1).donorName, "A");
    // A family's pledge with no donor name is the family's.
    Exec("UPDATE tbl_VC_Pledge SET DonorName = '' WHERE PledgeID = ?", {first});
    ASSERT_TRUE(LoadPledgesGrid(campaign, &rows, &message));
    EXPECT_EQ(rows.at(1).donorName, "FAMILY T1");
    // A campaign id of zero lists the pledges of all campaigns.
    ASSERT_TRUE(LoadPledgesGrid(0, &rows, &message));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).pledgeId, elsewhere);
    EXPECT_EQ(rows.at(2).pledgeDate, QDate::currentDate());
}

} // namespace vc_pledge_test
