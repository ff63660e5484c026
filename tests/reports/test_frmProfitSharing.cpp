// The profit sharing window as its menu row opens it.
#include "ReportFixture.h"
#include "support/ScreenChecks.h"
#include "schema/mdlSeedBookKeys.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Gives each test two months with a known profit and the rights to view, save, delete and
// distribute. Helpers type into the open window and read its lists, so the window must be opened
// first.
class ProfitSharingFormTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        Grant({"PROFIT_SHARING_VIEW", mdlSeedBookKeys::kProfitPartnerSave, mdlSeedBookKeys::kProfitPartnerDelete,
               mdlSeedBookKeys::kProfitDistribute});
        // March: a profit of 750.00; April: 200.00.
        Post({sales, "2024-03-10 10:00:00", "0", "1000", "VOUCHER_INCOME"});
        // 1000 - 250 gives March its 750.00; April has income only. Different profits let a test
        // tell which month was used.
        Post({office, "2024-03-11 10:00:00", "250", "0", "VOUCHER_EXPENSE"});
        Post({sales, "2024-04-10 10:00:00", "0", "200", "VOUCHER_INCOME"});
    }

public:
    QWidget* OpenSharing() { return OpenMenuRow("PROFIT_SHARING"); }
    void Period(const char* from, const char* to) const
    {
        // Sets the dates without calculating, which lets a test change the period after a
        // calculation.
        Control<QDateEdit>("dtpFrom")->setDate(Day(from));
        Control<QDateEdit>("dtpTo")->setDate(Day(to));
    }
    void AddPartner(const QString& name, const QString& share) const
    {
        // The name field is emptied first and then receives single key strokes, as the change to
        // capitals is expected while typing. Notes are left alone, so a caller types them
        // beforehand.
        Type("txtName", {});
        QTest::keyClicks(Control<QLineEdit>("txtName"), name);
        Type("txtSharePct", share);
        Click("cmdAddPartner");
    }
    QStringList Rows(const char* list, int column) const
    {
        QStringList texts;
        auto* l = Control<QTreeWidget>(list);
        // A list that is not found gives no texts, and the comparison in the caller fails without
        // a null pointer being followed.
        for (int i = 0; l && i < l->topLevelItemCount(); ++i)
            texts << l->topLevelItem(i)->text(column);
        return texts;
    }
    // Counts the rows of the whole table, whatever their state, so a refused distribution must
    // leave the number unchanged.
    int Distributions() const { return Count("SELECT COUNT(*) FROM tbl_ProfitDistribution"); }
};

} // namespace

// Goes through adding, refusing, correcting and deleting partners while the window title follows
// the sum of their shares.
TEST_F(ProfitSharingFormTest, OpensFromItsMenuRowAndKeepsPartnersWithTheShareWarning)
{
    ASSERT_TRUE(OpenSharing());
    EXPECT_EQ(form->objectName(), "frmProfitSharing");
    EXPECT_EQ(form->windowTitle(), " PROFIT SHARING");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "PROFIT SHARING");
    EXPECT_EQ(Control<QLabel>("lblPeriodProfit")->text(), "Period Net Profit: 0.00");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    for (const char* list : {"lvwPartners", "lvwHistory"})
        EXPECT_GE(Control<QTreeWidget>(list)->height(), 120) << list;

    // The first partner is added without notes and the second with them, so the notes column must
    // read empty and then "founder, half".
    AddPartner("ali", "60");
    Type("txtNotes", "founder, half");
    AddPartner("bob", "12.5");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Rows("lvwPartners", 1), (QStringList{"ALI", "BOB"})) << "names are typed in capitals";
    EXPECT_EQ(Rows("lvwPartners", 2), (QStringList{"60.0000", "12.5000"}));
    EXPECT_EQ(Rows("lvwPartners", 3), (QStringList{"", "founder, half"}));
    EXPECT_EQ(Rows("lvwPartners", 4), (QStringList{"Delete", "Delete"}));
    // 60 + 12.5 = 72.5; the warning tells of the gap but does not stop partners from being saved.
    EXPECT_EQ(form->windowTitle(), " PROFIT SHARING - Warning: Shares total 72.5000% (should be 100%)");
    EXPECT_TRUE(Control<QLineEdit>("txtName")->text().isEmpty());

    AddPartner("cat", "abc");
    EXPECT_EQ(msgs.texts, QStringList{"The amount \"abc\" is not a number."}); // no number, never 0
    EXPECT_EQ(msgs.requests.first().icon, MsgIcon::Exclamation);
    EXPECT_EQ(Control<QLineEdit>("txtName")->text(), "CAT") << "a refused entry stays for correcting";
    // Only the share is typed again, as the name is still in its field. 72.5 + 27.5 makes 100 and
    // the warning goes.
    Type("txtSharePct", "27.5");
    Click("cmdAddPartner");
    EXPECT_EQ(form->windowTitle(), " PROFIT SHARING");

    // A double click removes the chosen partner once confirmed.
    msgs.Clear();
    // The answers are used up in order: the first question is declined and the second accepted.
    msgs.answers = {MsgResult::No, MsgResult::Yes};
    auto* partners = Control<QTreeWidget>("lvwPartners");
    for (int i = 0; i < 2; ++i) {
        partners->setCurrentItem(partners->topLevelItem(1));
        // The double click falls on the notes column, so deleting does not depend on hitting the
        // cell that reads "Delete". That both questions name BOB shows the declined one left him
        // in row 1.
        emit partners->itemDoubleClicked(partners->topLevelItem(1), 3);
    }
    EXPECT_EQ(msgs.texts, (QStringList{"Delete partner 'BOB'?", "Delete partner 'BOB'?"}));
    EXPECT_EQ(Rows("lvwPartners", 1), (QStringList{"ALI", "CAT"}));
    // ALI's 60 and CAT's 27.5 remain, so the warning returns with 87.5.
    EXPECT_EQ(form->windowTitle(), " PROFIT SHARING - Warning: Shares total 87.5000% (should be 100%)");
}

// Shows that a distribution follows the dates on the screen when it is made, not those last
// calculated, and which conditions refuse it.
TEST_F(ProfitSharingFormTest, DistributesTheProfitOfTheDatesShownOncePerPeriod)
{
    // The partners are in the table before the window opens, and their 50 and 50 make the full 100
    // that a distribution needs.
    Exec("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent, IsActive) VALUES (?, 'ALI', 50, 1), "
         "(?, 'BOB', 50, 1)",
         {tenant, tenant});
    ASSERT_TRUE(OpenSharing());
    Period("2024-03-01", "2024-03-31");
    // Distributing before the first calculation is refused, even though March has a profit.
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, QStringList{"Calculate period profit first (click CALC PROFIT)"});

    msgs.Clear();
    Click("cmdCalcProfit");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    auto* profit = Control<QLabel>("lblPeriodProfit");
    EXPECT_EQ(profit->text(), "Income: 1,000.00   Expense: 250.00   Net Profit: 750.00");
    EXPECT_EQ(profit->palette().color(QPalette::WindowText), QColor(51, 102, 0));

    // The dates change after CALC: the distribution is of April's profit, for April.
    Period("2024-04-01", "2024-04-30");
    // One answer is enough: the first message is the question and the second only reports the
    // result.
    msgs.answers = {MsgResult::Yes};
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, (QStringList{"Distribute 200.00 profit across active partners?",
                                       "Profit distribution recorded.\nTotal distributed: 200.00"}));
    // The label was worked out anew for April without another click on CALC PROFIT.
    EXPECT_EQ(profit->text(), "Income: 200.00   Expense: 0.00   Net Profit: 200.00");
    auto rs = gConn.Query("SELECT PeriodFrom, PeriodTo, TotalProfit FROM tbl_ProfitDistribution WHERE TenantID = ?",
                          {tenant});
    // The reads below need a row, so a failed query or an empty result ends the test here.
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Date("PeriodFrom"), Day("2024-04-01"));
    EXPECT_EQ(rs->Date("PeriodTo"), Day("2024-04-30"));
    EXPECT_EQ(rs->Money("TotalProfit"), Money("200"));
    EXPECT_EQ(Rows("lvwHistory", 1), QStringList{"01-Apr-2024 to 30-Apr-2024"});
    EXPECT_EQ(Rows("lvwHistory", 3), QStringList{"200.00"});
    EXPECT_EQ(Rows("lvwHistory", 4), QStringList{"PENDING"});

    // The same period again is refused before anything is asked.
    msgs.Clear();
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, QStringList{"Profit of this period has already been distributed."});
    EXPECT_EQ(Distributions(), 1);

    // Shares that no longer total 100: the caption's warning, nothing saved.
    Exec("UPDATE tbl_ProfitPartner SET SharePercent = 40 WHERE PartnerName = 'BOB'");
    // April is already distributed and would be refused for that reason, so March is used to reach
    // the check of shares: 50 + 40 = 90.
    Period("2024-03-01", "2024-03-31");
    msgs.Clear();
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, QStringList{"Warning: Shares total 90.0000% (should be 100%)"});
    EXPECT_EQ(form->windowTitle(), " PROFIT SHARING - Warning: Shares total 90.0000% (should be 100%)");
    EXPECT_EQ(Distributions(), 1);
}

// Covers the results of a calculation that leave nothing to distribute, then a user without any
// rights.
TEST_F(ProfitSharingFormTest, CalcTellsAboutAnEmptyPeriodOrALossAndAMissingRightIsRefused)
{
    ASSERT_TRUE(OpenSharing());
    Period("2024-05-01", "2024-05-31");
    Click("cmdCalcProfit");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("No income or expense transactions found in this period."));
    EXPECT_EQ(msgs.requests.first().icon, MsgIcon::Information);
    // An empty period is shown in grey, apart from the green of a profit and the red of a loss.
    EXPECT_EQ(Control<QLabel>("lblPeriodProfit")->palette().color(QPalette::WindowText), QColor(85, 85, 85));

    Post({office, "2024-05-02 10:00:00", "80", "0", "VOUCHER_EXPENSE"});
    msgs.Clear();
    Click("cmdCalcProfit");
    // An expense of 80 with no income beside it makes the loss; the message gives the amount
    // without a sign.
    EXPECT_EQ(msgs.texts, QStringList{"Period shows LOSS of 80.00\nDistribution will only proceed for positive profit."});
    EXPECT_EQ(Control<QLabel>("lblPeriodProfit")->palette().color(QPalette::WindowText), QColor(204, 0, 0));
    msgs.Clear();
    // A calculated loss does not open the way to distributing: the answer is the same as if
    // nothing had been calculated.
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, QStringList{"Calculate period profit first (click CALC PROFIT)"});

    // The rights granted in SetUp are taken away, so the menu row that opened the window above
    // must now refuse.
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(OpenSharing());
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}

// April's profit distributed, then corrected: REVERSE asks about the chosen distribution and
// takes it back (No leaves it), and the period is distributed again from its profit now.
TEST_F(ProfitSharingFormTest, ReverseTakesBackTheChosenDistributionSoThePeriodIsDistributedAgain)
{
    Exec("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent, IsActive) VALUES (?, 'ALI', 50, 1), "
         "(?, 'BOB', 50, 1)",
         {tenant, tenant});
    ASSERT_TRUE(OpenSharing());
    ExpectTidyLayout(form);
    // No row of the history is chosen yet, so the button asks for one and reverses nothing.
    Click("cmdReverse");
    EXPECT_EQ(msgs.texts, QStringList{"Select the distribution to reverse."});
    Period("2024-04-01", "2024-04-30");
    Click("cmdCalcProfit");
    msgs.answers = {MsgResult::Yes};
    Click("cmdDistribute");
    // Posted after the distribution, this expense lowers April's profit from 200 to 150 while the
    // recorded distribution stays at 200.
    Post({office, "2024-04-20 10:00:00", "50", "0", "VOUCHER_EXPENSE"});

    auto* history = Control<QTreeWidget>("lvwHistory");
    // REVERSE works on the current row of the history, so the row has to be selected first.
    history->setCurrentItem(history->topLevelItem(0));
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdReverse");
    EXPECT_EQ(msgs.texts, QStringList{"Reverse the distribution of 01-Apr-2024 to 30-Apr-2024 (200.00)?\n\nIts partners' "
                                      "shares are taken back; the period can then be distributed again from the "
                                      "profit it shows now."});
    // Answering No leaves the distribution as it was, so the same selection can be used for the
    // second try.
    EXPECT_EQ(Rows("lvwHistory", 4), QStringList{"PENDING"});
    msgs.answers = {MsgResult::Yes};
    Click("cmdReverse");
    EXPECT_EQ(Rows("lvwHistory", 4), QStringList{"REVERSED"});

    msgs.Clear();
    // April can be distributed once more because its earlier distribution is reversed; while that
    // one was pending, a second would have been refused.
    Click("cmdCalcProfit");
    msgs.answers = {MsgResult::Yes};
    Click("cmdDistribute");
    // The question comes before this text in the list, so only the last message is compared. 200 -
    // 50 = 150 is the profit after the correction.
    EXPECT_EQ(msgs.texts.last(), "Profit distribution recorded.\nTotal distributed: 150.00");
    // The newest distribution stands first, and the reversed one stays in the history with its old
    // amount.
    EXPECT_EQ(Rows("lvwHistory", 3), (QStringList{"150.00", "200.00"}));
    EXPECT_EQ(Rows("lvwHistory", 4), (QStringList{"PENDING", "REVERSED"}));
}
