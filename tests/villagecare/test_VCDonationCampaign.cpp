/*
 * Checks how donation campaigns are saved, edited, closed and listed. A campaign is tied to an
 * income account head and a party, named "Donation: " and "Donors: " plus the campaign's name, and
 * much of the code proves that a save creates, reuses, renames or restores this pair correctly.
 * The tests act through the mdlVCDonation functions and then read the tables directly, so that
 * stored links are checked and not just return values. Refused or interrupted saves are compared
 * with a snapshot taken before.
 */
#include "FaultSweep.h"
#include "VCDonationFixture.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QRegularExpression>

namespace vc_donation_campaign_test {

using namespace mdlVCDonation;

class VCDonationCampaignTest : public VCDonationTest {
public:
    // Reads one numeric column of a campaign. The column name is put into the SQL text because a
    // name cannot be bound as a parameter; an unset link reads as 0. This method hides the type of
    // the same name, which is why the type is written mdlVCDonation::Campaign in this class and
    // its tests.
    static int Campaign(int id, const char* column)
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_VC_DonationCampaign WHERE CampaignID = ?")
                              .arg(QLatin1String(column)),
                          {id})
            .toInt();
    }
    // Counts by name across tenants, so a duplicate head left by a save shows up as 2.
    static int Heads(const QString& name)
    {
        return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE AccountName = ?", {name});
    }
    static bool Save(const mdlVCDonation::Campaign& c, SaveResult* result, QString* message)
    {
        return SaveDonationCampaign(c, result, message);
    }
    // EXPECT lets a failed load carry on, so the fallback to an empty campaign avoids reading an
    // optional without a value.
    mdlVCDonation::Campaign Stored(int id) const
    {
        std::optional<mdlVCDonation::Campaign> c;
        QString message;
        EXPECT_TRUE(LoadCampaign(id, &c, &message)) << message.toStdString();
        return c.value_or(mdlVCDonation::Campaign{});
    }
};

TEST_F(VCDonationCampaignTest, ANewCampaignGetsItsOwnIncomeHeadAndPartyInOneSave)
{
    // Removes the tenant's income groups, so the save has to create one before it can place the
    // new head.
    Exec("DELETE FROM tbl_AccountGroup WHERE TenantID = ? AND GroupType = 'INCOME'", {tenant});
    const int withCode = NewCampaign(QStringLiteral("Roof Fund"), QStringLiteral("  R1 "));
    // NewCampaign returns 0 when the save is refused, and the lookups below would then find
    // nothing.
    ASSERT_GT(withCode, 0);
    const int head = Campaign(withCode, "IncomeAccountID");
    const int party = Campaign(withCode, "SystemPartyID");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountName"), "Donation: Roof Fund");
    // The code was entered as "  R1 " and is trimmed before the DON- prefix is added.
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountCode"), "DON-R1");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "OpeningType"), "CR");
    // The head sits in an income group, made because the tenant had none.
    const int group = Field("tbl_AccountHead", "AccountHeadID", head, "AccountGroupID").toInt();
    EXPECT_GT(group, 0);
    EXPECT_EQ(Field("tbl_AccountGroup", "AccountGroupID", group, "GroupType"), "INCOME");
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "PartyName"), "Donors: Roof Fund");
    // The party must point to the campaign's own head, not merely carry a matching name.
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "AccountHeadID").toInt(), head);
    EXPECT_EQ(Field("tbl_VC_DonationCampaign", "CampaignID", withCode, "Status"), "ACTIVE");
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_DonationCampaign' "
                         "AND Action = 'INSERT'")
                  .toString(),
              QStringLiteral("Donation campaign created | Roof Fund | Target: 50,000.00 | Account head: %1 | Party: %2")
                  .arg(head)
                  .arg(party));

    // A blank code takes the moment of creation; the second campaign shares the income group.
    const int blank = NewCampaign(QStringLiteral("Well"), QStringLiteral("   "));
    const int blankHead = Campaign(blank, "IncomeAccountID");
    // The digits depend on the clock, so only the shape is checked: DON- followed by exactly
    // twelve digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^DON-\\d{12}$"))
                    .match(Field("tbl_AccountHead", "AccountHeadID", blankHead, "AccountCode"))
                    .hasMatch());
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", blankHead, "AccountGroupID").toInt(), group);
}

TEST_F(VCDonationCampaignTest, RefusedCampaignsLeaveNothingBehind)
{
    NewCampaign(QStringLiteral("Roof Fund"));
    // Another tenant's name is no clash.
    Exec("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName) VALUES (?, 'Well')", {otherTenant});
    // The second name differs from the stored "Roof Fund" only in case and still clashes. The case
    // without the right has to come last, because nothing in the loop gives the right back.
    const struct {
        const char* name;
        bool withRight;
        const char* refusal;
    } cases[] = {
        {"   ", true, "Campaign name is required."},
        {"ROOF fund", true, "A donation campaign with this name already exists."},
        {"Hall", false,
         "Access Denied: This needs the right \"VC Donation Campaign Add\" (VCDONCAMP_ADD). No role holds it yet."},
    };
    for (const auto& c : cases) {
        if (!c.withRight)
            Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'VCDONCAMP_ADD'");
        // The rights are loaded again so that the row deleted above takes effect for this role.
        mdlPermission::LoadActionPermissions(role);
        // Taken after the right was removed, so the comparison covers only what the refused save
        // itself might have written.
        const QString before = DonationSnapshot();
        QString message;
        EXPECT_EQ(NewCampaign(QString::fromLatin1(c.name), {}, &message), 0) << c.name;
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(DonationSnapshot(), before) << c.name;
    }
    Grant({"VCDONCAMP_ADD"});
    // The name is free for this tenant although another tenant has a "Well", and the save works
    // again once the right is granted.
    EXPECT_GT(NewCampaign(QStringLiteral("Well")), 0);
}

// A save looks for a head and a party with the campaign's expected names before it makes new ones.
// It may take them over only when no campaign holds them; otherwise two campaigns would book their
// income on one head.
TEST_F(VCDonationCampaignTest, OnlyAHeadAndPartyNoCampaignHasAreReusedByName)
{
    // Left by a save that once failed half-way: no campaign has them.
    const int looseHead = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountCode) "
                                 "VALUES (?, 'Donation: Well', 'OLD')",
                                 {tenant}, "AccountHeadID");
    const int looseParty =
        Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'Donors: Well')", {tenant}, "PartyID");
    mdlVCDonation::Campaign well;
    well.name = QStringLiteral("Well");
    SaveResult result;
    QString message;
    ASSERT_TRUE(Save(well, &result, &message)) << message.toStdString();
    // The flag tells whether the save had to create a head or party. Here both were found.
    EXPECT_FALSE(result.anchorsMade);
    EXPECT_EQ(Campaign(result.campaignId, "IncomeAccountID"), looseHead);
    EXPECT_EQ(Campaign(result.campaignId, "SystemPartyID"), looseParty);
    // The loose party had no head when it was inserted, so the save also had to link the two.
    EXPECT_EQ(Field("tbl_Party", "PartyID", looseParty, "AccountHeadID").toInt(), looseHead);

    // A head and party named like the new campaign but held by another one stay that one's.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Donation: Hall' WHERE AccountHeadID = ?", {looseHead});
    // The pair now carries the names a campaign "Hall" would look for, while "Well" still holds it
    // through its stored ids.
    Exec("UPDATE tbl_Party SET PartyName = 'Donors: Hall' WHERE PartyID = ?", {looseParty});
    mdlVCDonation::Campaign hall;
    hall.name = QStringLiteral("Hall");
    ASSERT_TRUE(Save(hall, &result, &message)) << message.toStdString();
    EXPECT_TRUE(result.anchorsMade);
    EXPECT_NE(Campaign(result.campaignId, "IncomeAccountID"), looseHead);
    EXPECT_NE(Campaign(result.campaignId, "SystemPartyID"), looseParty);
    // The party that was passed over keeps its link to the head of "Well".
    EXPECT_EQ(Field("tbl_Party", "PartyID", looseParty, "AccountHeadID").toInt(), looseHead);
}

TEST_F(VCDonationCampaignTest, AnEditRenamesTheHeadAndPartyAndMakesMissingOnes)
{
    const int id = NewCampaign(QStringLiteral("Roof Fund"));
    const int head = Campaign(id, "IncomeAccountID");
    const int party = Campaign(id, "SystemPartyID");
    // The loaded campaign carries its id, which makes the next save an edit and not a second
    // campaign.
    mdlVCDonation::Campaign c = Stored(id);
    c.name = QStringLiteral("Roof Repair");
    // Clearing the end date must be stored as no date, so the campaign read back has an invalid
    // one.
    c.endDate = {};
    SaveResult result;
    QString message;
    ASSERT_TRUE(Save(c, &result, &message)) << message.toStdString();
    EXPECT_FALSE(result.anchorsMade);
    EXPECT_EQ(result.campaignId, id);
    // The head and party keep their ids and only their names follow, so entries already booked on
    // them stay with the campaign.
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountName"), "Donation: Roof Repair");
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "PartyName"), "Donors: Roof Repair");
    EXPECT_FALSE(Stored(id).endDate.isValid());
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_DonationCampaign"), QStringLiteral("UPDATE")), 1);

    // A campaign whose head is gone and party unset gets both again, linked.
    Exec("DELETE FROM tbl_AccountHead WHERE AccountHeadID = ?", {head});
    // The two links break in different ways: the campaign still stores the id of a deleted head,
    // while its party id is NULL. The save must notice both, so testing for an unset id alone
    // would not do.
    Exec("UPDATE tbl_VC_DonationCampaign SET SystemPartyID = NULL WHERE CampaignID = ?", {id});
    ASSERT_TRUE(Save(c, &result, &message)) << message.toStdString();
    EXPECT_TRUE(result.anchorsMade);
    const int newHead = Campaign(id, "IncomeAccountID");
    EXPECT_NE(newHead, head);
    // Exactly one head bears the name, so the repair did not create a second one.
    EXPECT_EQ(Heads(QStringLiteral("Donation: Roof Repair")), 1);
    // Checks only that the campaign's party points to the new head, whether that party is a new
    // row or the earlier one.
    EXPECT_EQ(Field("tbl_Party", "PartyID", Campaign(id, "SystemPartyID"), "AccountHeadID").toInt(), newHead);

    // Another tenant's campaign is no one's to edit.
    const int foreign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName) VALUES (?, 'Theirs')",
                               {otherTenant}, "CampaignID");
    // Only the id changes, so the refusal is due to the tenant and not to the other fields.
    c.campaignId = foreign;
    EXPECT_FALSE(Save(c, &result, &message));
    EXPECT_EQ(message, "The campaign no longer exists.");
    EXPECT_EQ(Field("tbl_VC_DonationCampaign", "CampaignID", foreign, "CampaignName"), "Theirs");
}

// The cases run in order on one campaign, and the stored column shows its status after each step.
// Status words are accepted in mixed case and stored in capitals. A closed campaign can still
// become cancelled, but ACTIVE is refused as a target. Campaign id 0 fails without a message.
TEST_F(VCDonationCampaignTest, ClosingSetsClosedOrCancelledAndNothingElse)
{
    const int id = NewCampaign(QStringLiteral("Roof Fund"));
    const struct {
        int campaign;
        const char* status;
        bool done;
        const char* message;
        const char* stored;
    } cases[] = {
        {id, "closed", true, "", "CLOSED"},
        {id, "ACTIVE", false, "Invalid target status.", "CLOSED"},
        {id, "Cancelled", true, "", "CANCELLED"},
        {0, "CLOSED", false, "", "CANCELLED"},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(CloseDonationCampaign(c.campaign, QString::fromLatin1(c.status), QStringLiteral("done"), &message), c.done)
            << c.status;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(Field("tbl_VC_DonationCampaign", "CampaignID", id, "Status"), QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(Field("tbl_VC_DonationCampaign", "CampaignID", id, "CloseReason"), "done");
    // The oldest status entry comes from the first case and keeps the word as it was passed,
    // "closed", although the campaign stores CLOSED.
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE Action = 'STATUS' ORDER BY LogID LIMIT 1").toString(),
              "Closed | Status: closed | done");
    QString message;
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'VCDONCAMP_MANAGE'");
    mdlPermission::LoadActionPermissions(role);
    EXPECT_FALSE(CloseDonationCampaign(id, QStringLiteral("CLOSED"), {}, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"VC Donation Campaign Manage\" (VCDONCAMP_MANAGE). "
                       "No role holds it yet.");
}

TEST_F(VCDonationCampaignTest, TheListCarriesTotalsOfWhatIsNotCancelledAndPickersOnlyOpenCampaigns)
{
    const int roof = NewCampaign(QStringLiteral("Roof Fund"));
    const int well = NewCampaign(QStringLiteral("Well"));
    // Inserted without a status, so the column's default applies, and the pickers must still offer
    // it.
    const int draft = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName) VALUES (?, 'Aid')", {tenant},
                             "CampaignID");
    PledgeTo(roof, "1000");
    const int cancelled = PledgeTo(roof, "700");
    QString message;
    ASSERT_TRUE(mdlVCPledge::CancelPledge(cancelled, QStringLiteral("moved"), &message));
    ASSERT_GT(Donate(Gift(roof, "250")), 0);
    ASSERT_GT(Donate(Gift(roof, "100")), 0);
    // Marks just the smaller gift, as no other donation here has that amount. The received total
    // is then 250 and not 350.
    Exec("UPDATE tbl_VC_Donation SET IsCancelled = 1 WHERE DonationAmount = 100");
    CloseDonationCampaign(well, QStringLiteral("CLOSED"), {}, &message);

    QList<ListRow> rows;
    ASSERT_TRUE(LoadDonationCampaigns(QStringLiteral("all"), &rows, &message)) << message.toStdString();
    ASSERT_EQ(rows.size(), 3);
    // Looks the campaign up by id, so the check does not depend on the list's order.
    const auto roofRow = std::find_if(rows.begin(), rows.end(), [&](const ListRow& r) { return r.campaignId == roof; });
    EXPECT_EQ(roofRow->pledged, Money("1000"));
    EXPECT_EQ(roofRow->received, Money("250"));
    EXPECT_EQ(GetCampaignPledgedTotal(roof), Money("1000"));
    EXPECT_EQ(GetCampaignDonatedTotal(roof), Money("250"));
    // Id 0 stands for no campaign and gives a zero total.
    EXPECT_EQ(GetCampaignDonatedTotal(0), Currency());
    ASSERT_TRUE(LoadDonationCampaigns(QStringLiteral("closed"), &rows, &message));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().campaignId, well);

    mdlComboData::Items choices;
    ASSERT_TRUE(LoadCampaignChoices(&choices, &message));
    QList<int> ids;
    for (const auto& item : choices)
        ids << item.id;
    // The closed "Well" is missing. "Aid" comes before "Roof Fund" although it was inserted last,
    // so the picker does not list by creation.
    EXPECT_EQ(ids, (QList<int>{draft, roof}));
}

TEST_F(VCDonationCampaignTest, AFaultAnywhereInACampaignSaveLeavesNothing)
{
    int n = 0;
    // The counter gives each attempt a new name. With a fixed name, an attempt after a successful
    // save would be refused as a duplicate and not by the statement that was made to fail.
    FailEachStatementInTurn([&] { return NewCampaign(QStringLiteral("Fund %1").arg(++n)) > 0; }, &DonationSnapshot);
}

} // namespace vc_donation_campaign_test
