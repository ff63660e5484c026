/*
 * Tests the loyalty setup screen: the seeded programme and tiers, adding, changing and
 * deactivating a tier, saving the config, and expiring old points. The tests open the screen by
 * its menu row, type into named boxes, click, and compare the message with the row in the table.
 * FillTier is the typing end of that path and ConfigRow the reading end. Rights are also taken
 * away while the screen is open, because its buttons check them again. Some calls go straight to
 * mdlLoyaltyAdmin, to hand it the id of a tier that belongs to another tenant.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyaltyAdmin.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class LoyaltySetupTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // PARTY_EDIT opens the screen and runs the expiry; saving the config or adding a tier
        // needs QUOTATION_APPROVE as well, as the config test shows.
        Grant({"PARTY_EDIT", "QUOTATION_APPROVE"});
        listName = "lvTiers";
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // Values go into the boxes by position: name, level, minimum spend, multiplier, expiry, grace.
    // A shorter list leaves the later boxes as they were; the caller must not pass more than six.
    void FillTier(const QStringList& values) const
    {
        const char* boxes[] = {"txtTierName", "txtTierLevel", "txtMinSpend", "txtMultiplier", "txtExpiry", "txtGrace"};
        for (int i = 0; i < values.size(); ++i)
            Type(boxes[i], values.at(i));
    }
    // Joins the six columns in a fixed order with two decimals each, so one comparison covers the
    // whole row; IsEnabled reads 1.00 or 0.00. It expects the tenant's row to exist, since it
    // reads the fields without asking for Eof.
    QString ConfigRow() const
    {
        auto rs = OpenRS("SELECT IsEnabled, SpendPerPoint, PointValueCurrency, MinInvoiceForEarn, MinPointsForRedeem, "
                         "MaxRedeemPctPerInvoice FROM tbl_LoyaltyConfig WHERE TenantID = ?",
                         {tenant});
        QStringList cells;
        for (const char* c : {"IsEnabled", "SpendPerPoint", "PointValueCurrency", "MinInvoiceForEarn",
                              "MinPointsForRedeem", "MaxRedeemPctPerInvoice"})
            cells << rs->Money(QString::fromLatin1(c)).ToString(2);
        return cells.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(LoyaltySetupTest, FirstOpeningShowsTheSeededProgrammeAndTiers)
{
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    EXPECT_EQ(form->objectName(), "frmLoyaltyAdmin");
    ExpectTidyLayout(form);
    EXPECT_TRUE(Control<QCheckBox>("chkEnabled")->isChecked());
    EXPECT_EQ((QStringList{Text("txtSpendPerPoint"), Text("txtPointValue"), Text("txtMinInvoice"), Text("txtMinRedeem"),
                           Text("txtMaxRedeemPct")}),
              (QStringList{"100", "1", "0", "100", "50"}));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"Bronze", "Silver", "Gold", "Platinum"}));
    EXPECT_EQ(ColumnTexts(1), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"0", "50,000", "200,000", "500,000"}));
    EXPECT_EQ(ColumnTexts(3), (QStringList{"1", "1.25", "1.5", "2"}));
    // The list groups thousands but the edit box does not: Silver's 50,000 is loaded as 50000,
    // ready to be typed over.
    ClickRow("Silver", 0);
    EXPECT_EQ(Text("txtMinSpend"), "50000");
    EXPECT_EQ(Text("txtMultiplier"), "1.25");

    // Without PARTY_EDIT the menu row gives no form at all, and the message names the right that
    // is wanted.
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Party Edit\" (PARTY_EDIT). No role holds it yet."});
}

TEST_F(LoyaltySetupTest, TierValuesAreRoundedCheckedAndListedAtOnce)
{
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    // Halves in the level go to the even number: 12.5 is stored as 12 and 13.5 as 14. Boxes left
    // empty take a default: multiplier 1, expiry 12, grace 3. Each refused case has a single bad
    // value, so its message can only come from that box.
    const struct {
        QStringList typed;
        QString message; // empty: added
        QString stored;  // level|spend|multiplier|expiry|grace
    } cases[] = {
        {{"Copper", "12.5", "100", "", "6", "1"}, {}, "12|100.00|1.00|6|1"},
        {{"Zinc", "13.5", "1,500.50", "0.75", "", ""}, {}, "14|1500.50|0.75|12|3"},
        {{"Iron", "1", "0", "abc", "12", "3"}, "Multiplier must be a number above 0, up to 9999.9999.", {}},
        {{"Iron", "1", "0", "0", "12", "3"}, "Multiplier must be a number above 0, up to 9999.9999.", {}},
        {{"Iron", "0", "0", "1", "12", "3"}, "Level must be a whole number of 1 or more.", {}},
        {{"Iron", "1", "-5", "1", "12", "3"}, "Min Spend (12mo) must be a number of 0 or more.", {}},
        {{"Iron", "1", "0", "1", "-1", "3"}, "Expiry (months) must be a whole number of 0 or more.", {}},
        {{"  ", "1", "0", "1", "12", "3"}, "Tier name required.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char('|')).toStdString());
        msgs.Clear();
        FillTier(c.typed);
        Click("cmdAddTier");
        // Looked up by the trimmed name after the click: an accepted tier must have a row, a
        // refused one must not.
        auto rs = OpenRS("SELECT TierLevel, MinAnnualSpend, EarnMultiplier, ExpiryMonths, GraceMonths FROM tbl_LoyaltyTier "
                         "WHERE TenantID = ? AND TierName = ?",
                         {tenant, c.typed.first().trimmed()});
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.texts.isEmpty());
            // Stops the test here when the row is missing, because the next lines read its fields.
            ASSERT_FALSE(rs->Eof());
            EXPECT_EQ(QStringList({rs->Text("TierLevel"), rs->Money("MinAnnualSpend").ToString(2),
                                   rs->Money("EarnMultiplier").ToString(2), rs->Text("ExpiryMonths"),
                                   rs->Text("GraceMonths")})
                          .join(QLatin1Char('|')),
                      c.stored);
            EXPECT_NE(Row(c.typed.first(), 0), nullptr);
            EXPECT_EQ(Text("txtTierName"), "");
        } else {
            EXPECT_EQ(msgs.texts, QStringList{c.message});
            EXPECT_TRUE(rs->Eof());
            // A refusal keeps the text exactly as typed, spaces included, so the user can correct
            // it; only a successful add empties the box.
            EXPECT_EQ(Text("txtTierName"), c.typed.first());
        }
    }
}

TEST_F(LoyaltySetupTest, UpdateAndDeactivateActOnTheTenantsChosenTier)
{
    // The other tenant's tier has a valid id that this tenant must not be able to change. It stays
    // out of the list, so only the direct calls at the end can name it.
    const int foreign = AddTenant("OTHER");
    const int theirs = Insert("INSERT INTO tbl_LoyaltyTier (TenantID, TierName, TierLevel) VALUES (?, 'Theirs', 1)",
                              {foreign}, "TierID");
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    Click("cmdUpdateTier");
    EXPECT_EQ(msgs.texts, QStringList{"Select a tier first."});

    ClickRow("Gold", 0);
    Type("txtTierName", "");
    Type("txtMultiplier", "1.75");
    Click("cmdUpdateTier");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"Bronze", "Silver", "", "Platinum"}));
    EXPECT_EQ(ColumnTexts(3).at(2), "1.75");

    msgs.Clear();
    // One No is queued and the first click uses it up, so all four tiers stay. The second click
    // finds no answer waiting, counts as confirmed, and acts on Silver, which is still selected.
    msgs.answers.push_back(MsgResult::No);
    ClickRow("Silver", 0);
    Click("cmdDeleteTier");
    EXPECT_EQ(msgs.texts, QStringList{"Deactivate this tier?"});
    EXPECT_EQ(List()->topLevelItemCount(), 4);
    Click("cmdDeleteTier");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"Bronze", "", "Platinum"}));
    // Deactivating takes the tier off the list but keeps its row, with IsActive at 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTier WHERE TenantID = ? AND TierName = 'Silver' AND IsActive = 0",
                    {tenant}),
              1);

    QString message;
    // Both calls return true although nothing is changed: the result does not tell whether a row
    // was found, so the count below is the real check that the tier kept its name and stayed
    // active.
    EXPECT_TRUE(mdlLoyaltyAdmin::UpdateTier(theirs, {"Mine", "2", "0", "1", "12", "3"}, &message));
    EXPECT_TRUE(mdlLoyaltyAdmin::DeactivateTier(theirs, &message));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTier WHERE TierID = ? AND TierName = 'Theirs' AND IsActive = 1",
                    {theirs}),
              1);
}

TEST_F(LoyaltySetupTest, ConfigIsSavedOnlyWithinItsRangesAndWithTheRight)
{
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    // Taken before the first refused save, so any column that such a save alters shows as a
    // difference.
    const QString seeded = ConfigRow();
    // The percentage is judged after rounding: 0.4 comes to 0 and is refused, while 12.5 is
    // accepted further down and stored as 12.
    const struct {
        const char* box;
        const char* typed;
        const char* message;
    } refused[] = {
        {"txtSpendPerPoint", "0", "Spend per point must be a number above 0."},
        {"txtPointValue", "-1", "1 point value (currency) must be a number above 0."},
        {"txtMinInvoice", "ten", "Min invoice to earn must be a number of 0 or more."},
        {"txtMinRedeem", "-3", "Min points to redeem must be a whole number of 0 or more."},
        {"txtMaxRedeemPct", "150", "Max redeem % per invoice must be a whole number from 1 to 100."},
        {"txtMaxRedeemPct", "0.4", "Max redeem % per invoice must be a whole number from 1 to 100."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.box);
        // The old text is put back at the end of the round; otherwise the bad value would still be
        // there for the next save, and its message could hide the one expected.
        const QString before = Text(r.box);
        msgs.Clear();
        Type(r.box, QString::fromLatin1(r.typed));
        Click("cmdSaveConfig");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(r.message)});
        EXPECT_EQ(ConfigRow(), seeded);
        Type(r.box, before);
    }

    msgs.Clear();
    Control<QCheckBox>("chkEnabled")->setChecked(false);
    Type("txtSpendPerPoint", "250.5");
    // An empty minimum to redeem is stored as 100, the same as the seeded value, and not as 0.
    Type("txtMinRedeem", "");
    Type("txtMaxRedeemPct", "12.5");
    Click("cmdSaveConfig");
    EXPECT_EQ(msgs.texts, QStringList{"Config saved."});
    EXPECT_EQ(ConfigRow(), "0.00|250.50|1.00|0.00|100.00|12.00");

    // With no rights at all, both buttons answer with the short text; once PARTY_EDIT is back, the
    // refusal names the right that is still wanted.
    RevokeAll();
    msgs.Clear();
    Click("cmdSaveConfig");
    Click("cmdRunExpire");
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied.", "Access Denied."}));
    // The programme is the manager's: a user who edits parties runs the expiry, never the setup.
    Grant({"PARTY_EDIT"});
    msgs.Clear();
    Type("txtSpendPerPoint", "1");
    Click("cmdSaveConfig");
    Click("cmdAddTier");
    Click("cmdRunExpire");
    EXPECT_EQ(msgs.texts, (QStringList{"The loyalty programme needs the right \"Quotation Approve\" (QUOTATION_APPROVE). "
                                       "No role has it yet.",
                                       "The loyalty programme needs the right \"Quotation Approve\" (QUOTATION_APPROVE). "
                                       "No role has it yet.",
                                       "Expiry job complete."}));
    // The 1 typed for the spend per point must not have reached the table, so 250.50 is still
    // there.
    EXPECT_EQ(ConfigRow(), "0.00|250.50|1.00|0.00|100.00|12.00");
}

TEST_F(LoyaltySetupTest, AnExpiryThatFailsForACustomerSaysWhoKeepsThePoints)
{
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_ADMIN"), nullptr);
    // Yesterday's date makes both earnings overdue on whatever day the test runs.
    const QString expired = db::DateText(QDate::currentDate().addDays(-1));
    const int ann = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) VALUES (?, 'Ann', 1, 40)",
                           {tenant}, "PartyID");
    constexpr int kGone = 987654; // an earning left behind by a customer that has no row
    // Both get the same 40 points with the same date, so the party row is the only difference that
    // can decide between success and failure.
    for (const int customer : {ann, kGone})
        Exec("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, ExpiresOn) "
             "VALUES (?, ?, 'EARN', 40, ?)",
             {tenant, customer, expired});
    msgs.Clear();
    Click("cmdRunExpire");
    EXPECT_EQ(msgs.texts, QStringList{"Expiry finished, but the points of 1 customer could not be expired: #987654. "
                                      "They keep those points; run the expiry again."});
    // Ann's 40 points less the expired 40 leave 0, so one customer's failure neither stops the run
    // nor undoes the work done for another.
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {ann}), 0) << "the others still expire";
}
