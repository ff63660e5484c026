/*
 * Drives the loyalty balance screen by its menu row, buttons and list, and compares what it shows
 * with the rows behind it. SetUp stores one Gold customer and makes the party search answer with
 * that customer, so a click on the pick button needs no user. Adjust queues the prompt answers
 * before it clicks; the tests then read the message texts, the stored balance, the transactions
 * and the audit rows. The search factory is shared by the process, so TearDown puts the earlier
 * one back.
 */
#include "CatalogFixture.h"
#include "FakePartySearch.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyaltyAdmin.h"
#include "widgets/FormRegistry.h"
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class LoyaltyBalanceTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        Grant({"SALESINVOICE_VIEW", "PARTY_EDIT", "CREDITNOTE_APPROVE"});
        listName = "lvHistory";
        // The screen reopens on its last customer, as the first test checks; clearing this lets a
        // test start with none.
        FormRegistry::State(QStringLiteral("frmLoyaltyBalance")).clear();
        previousSearch = FakePartySearch::Register();
        // The UPDATE and the Gold lookup below work on rows that must exist already, so this comes
        // before them.
        mdlLoyaltyAdmin::PrepareTables();
        Exec("UPDATE tbl_LoyaltyConfig SET PointValueCurrency = 0.5 WHERE TenantID = ?", {tenant});
        const int gold = ExecScalar(QStringLiteral("SELECT TierID FROM tbl_LoyaltyTier WHERE TenantID = ? AND TierName = 'Gold'"), {tenant}).toInt();
        alice = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints, LoyaltyTierID) "
                       "VALUES (?, 'ALICE', 1, 1250, ?)",
                       {tenant, gold}, "PartyID");
        FakePartySearch::chosenId = alice;
        FakePartySearch::chosenName = QStringLiteral("ALICE");
    }
    void TearDown() override
    {
        FakePartySearch::Restore(previousSearch);
        CatalogTest::TearDown();
    }
    QStringList Labels() const
    {
        return {Control<QLabel>("lblPoints")->text(), Control<QLabel>("lblTier")->text(),
                Control<QLabel>("lblValue")->text()};
    }
    // Read from the table and not from the label, so a refused change that still reached the row
    // is noticed.
    int Balance() const { return Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {alice}); }
    // Answers the two prompts, and the confirmation when it comes.
    void Adjust(const QString& points, const QString& note = QStringLiteral("fix"), bool confirm = true)
    {
        msgs.Clear();
        msgs.inputs = {points, note};
        // Nothing is queued for a yes: the accepted -25 case still goes through without an answer.
        if (!confirm)
            msgs.answers.push_back(MsgResult::No);
        Click("cmdAdjust");
    }

    int alice = 0;
    FormRegistry::Factory previousSearch;
};

} // namespace

TEST_F(LoyaltyBalanceTest, ShowsThePickedCustomerAndReopensOnIt)
{
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_BAL"), nullptr);
    EXPECT_EQ(form->objectName(), "frmLoyaltyBalance");
    ExpectTidyLayout(form);
    EXPECT_EQ(Labels(), (QStringList{"Points: 0", "Tier: -", "Currency value: 0.00"}));
    Click("cmdAdjust");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a customer first."});

    // 201 earnings are one more than the list holds, so INV-201 comes first, INV-2 last, and INV-1
    // is dropped. They share one CreatedDate, so the date alone cannot give this order.
    for (int i = 1; i <= 201; ++i)
        Exec("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, RefDocNo, ExpiresOn, "
             "CreatedDate) VALUES (?, ?, 'EARN', ?, ?, '2027-06-30', '2026-01-02 09:05:00')",
             {tenant, alice, i, QStringLiteral("INV-%1").arg(i)});
    Click("cmdPick");
    EXPECT_EQ(Control<QLineEdit>("txtCustomer")->text(), "ALICE");
    // The history adds up to 20,301 points, yet 1,250 is shown: the balance is the party row's,
    // not a sum. At 0.5 a point it is worth 625.00.
    EXPECT_EQ(Labels(), (QStringList{"Points: 1,250", "Tier: Gold", "Currency value: 625.00"}));
    ASSERT_EQ(List()->topLevelItemCount(), 200);
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "INV-201");
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "+201");
    EXPECT_EQ(List()->topLevelItem(0)->text(0), "2026-01-02 09:05");
    EXPECT_EQ(List()->topLevelItem(0)->text(5), "2027-06-30");
    EXPECT_EQ(List()->topLevelItem(199)->text(3), "INV-2");

    // The pick button is not clicked after this, so the customer shown next must come from the
    // remembered state.
    form->close();
    QApplication::processEvents();
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_BAL"), nullptr);
    EXPECT_EQ(Control<QLineEdit>("txtCustomer")->text(), "ALICE");
    EXPECT_EQ(Labels().first(), "Points: 1,250");
    EXPECT_EQ(List()->topLevelItemCount(), 200);
}

TEST_F(LoyaltyBalanceTest, ManualAdjustmentIsConfirmedAuditedAndKeepsTheBalanceAtZeroOrAbove)
{
    Exec("UPDATE tbl_Party SET LoyaltyPoints = 100, LoyaltyTierID = NULL WHERE PartyID = ?", {alice});
    ASSERT_NE(OpenMenuRow("SAL_LOYALTY_BAL"), nullptr);
    Click("cmdPick");
    EXPECT_EQ(Labels(), (QStringList{"Points: 100", "Tier: (none)", "Currency value: 50.00"}));
    // The cases run in order on one balance: 100 + 2 = 102, the declined -25 leaves 102, the
    // confirmed one gives 77, and -78 is one too many. Input that is empty or comes to 0 ends
    // without a box.
    const struct {
        const char* typed;
        bool confirm;
        QString message; // the last box shown
        int balance;
    } cases[] = {
        {"abc", true, "Not a number.", 100},
        {"0", true, {}, 100},
        {"0.4", true, {}, 100},
        {"", true, {}, 100},
        {"2.5", true, "Adjust the points of ALICE by 2?", 102},
        {"-25", false, "Adjust the points of ALICE by -25?", 102},
        {"-25", true, "Adjust the points of ALICE by -25?", 77},
        {"-78", true, "Only 77 points can be removed: the balance cannot go below 0.", 77},
        {"99999999999", true, "Adjust error: Overflow", 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Adjust(QString::fromLatin1(c.typed), QStringLiteral("fix"), c.confirm);
        EXPECT_EQ(msgs.texts.isEmpty() ? QString() : msgs.texts.last(), c.message);
        EXPECT_EQ(Balance(), c.balance);
    }
    // Only the two confirmed changes, 2 and -25, leave a transaction and an audit row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE CustomerID = ? AND TxnType = 'ADJUST'", {alice}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_Party' AND NewRefID = ?",
                    {tenant, alice}),
              2);
    EXPECT_EQ(Labels().first(), "Points: 77");
    QTreeWidgetItem* newest = List()->topLevelItem(0);
    EXPECT_EQ((QStringList{newest->text(1), newest->text(2), newest->text(3), newest->text(4), newest->text(5)}),
              (QStringList{"ADJUST", "-25", "", "fix", "-"}));
    EXPECT_EQ(newest->foreground(2).color(), QColor(178, 26, 26));

    // The rights change while the screen is open, so the refusal has to come from a check made at
    // the click.
    RevokeAll();
    Grant({"PARTY_VIEW"});
    Adjust(QStringLiteral("5"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Party Edit\" (PARTY_EDIT). No role holds it yet."});
    EXPECT_EQ(Balance(), 77);
}

