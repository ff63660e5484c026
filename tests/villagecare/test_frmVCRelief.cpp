/*
 * Runs the relief campaign, distribution and campaign report screens against one database, from
 * saving a campaign to the totals line. Campaigns are made on screen or through mdlVCRelief, and
 * distributions are posted by button or inserted directly where a report just needs figures. Money
 * and units are kept apart throughout: cash creates a payment and uses up the budget, while goods
 * are recorded in units without a payment. Messages are compared in order, so the answers queued
 * beforehand must match the sequence in which the screen asks.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCRelief.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace vc_relief_form_test {

class VCReliefFormTest : public VCCollectionTest {
public:
    void SetUp() override
    {
        VCCollectionTest::SetUp();
        // Posting cash creates a payment and cancelling the distribution cancels that payment, so
        // the payment rights are granted beside the relief ones.
        Grant({"VCRELIEFCAMP_VIEW", "VCRELIEFCAMP_ADD", "VCRELIEFCAMP_EDIT", "VCRELIEFCAMP_MANAGE", "VCDISTRIB_RECORD",
               "VCDISTRIB_CANCEL", "VCCAMPAIGN_REPORT_VIEW", "PAYMENT_ADD", "PAYMENT_CANCEL"});
    }
    QString Current(const char* combo) const { return Control<QComboBox>(combo)->currentText(); }
    // Stores a campaign through the module, starting today. No distribution type is set, and the
    // screens then show the campaign as CASH. With the cap left at 0, the distribution screen
    // shows no Cap/Family figure.
    static int NewCampaign(const QString& name, const char* budget = "10000", const char* cap = "0")
    {
        mdlVCRelief::Campaign c;
        c.name = name;
        c.reliefType = QStringLiteral("EMERGENCY");
        c.budget = Money(budget);
        c.maxPerFamily = Money(cap);
        c.startDate = QDate::currentDate();
        mdlVCRelief::SaveResult result;
        QString message;
        mdlVCRelief::SaveReliefCampaign(c, &result, &message);
        return result.campaignId;
    }
    QString Header(int column) const { return List()->headerItem()->text(column); }
};

TEST_F(VCReliefFormTest, EachScreenOpensFromItsMenuRowAndRefusesWithoutItsRight)
{
    // An entry holds the menu key, the object name of the form and its title, then the title again
    // with a leading space.
    ExpectScreensOpenAndRefuse({
        {"VC_RELIEF_CAMP", "frmVCReliefCampaign", "VILLAGE CARE - RELIEF CAMPAIGNS", " VILLAGE CARE - RELIEF CAMPAIGNS"},
        {"VC_RELIEF_DIST", "frmVCReliefDistribution", "VILLAGE CARE - RELIEF DISTRIBUTION",
         " VILLAGE CARE - RELIEF DISTRIBUTION"},
        {"VC_CAMPAIGN_REPORT", "frmVCCampaignReport", "VILLAGE CARE - CAMPAIGN REPORT", " VILLAGE CARE - CAMPAIGN REPORT"},
    });
}

TEST_F(VCReliefFormTest, CampaignScreenSavesClosesAndHandsOverToTheDistributionScreen)
{
    // EID GIFTS stays active to the end of the test. It is the row that remains once FLOOD RELIEF
    // is closed, and the campaign the distribution screen falls back on.
    NewCampaign(QStringLiteral("EID GIFTS"));
    ASSERT_NE(Screen("VC_RELIEF_CAMP"), nullptr);
    EXPECT_EQ(Current("cmbType"), "RAMADAN");
    EXPECT_EQ(Current("cmbDistType"), "CASH");
    EXPECT_EQ(Current("cmbStatusFilter"), "ACTIVE");
    EXPECT_TRUE(Control<QCheckBox>("chkRequireEligibility")->isChecked());
    EXPECT_EQ(Text("txtMaxPerFamily"), "0.00");
    EXPECT_EQ(Control<QDateEdit>("dtpEnd")->date(), QDate::currentDate().addMonths(3));

    Type("txtName", QStringLiteral("FLOOD RELIEF"));
    Type("txtBudget", QStringLiteral("10000"));
    Type("txtMaxPerFamily", QStringLiteral("1000"));
    Choose("cmbDistType", QStringLiteral("GOODS"));
    Click("cmdSave");
    // The first save also makes an expense account and a party and says so. The second save of the
    // same campaign has to leave that sentence out.
    EXPECT_EQ(msgs.texts, QStringList{"Relief campaign saved.\nExpense account & system party were auto-created."});
    // The second save edits the same campaign and makes nothing; an end on the start is none.
    Control<QDateEdit>("dtpEnd")->setDate(Control<QDateEdit>("dtpStart")->date());
    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Relief campaign saved."});
    const int flood = ExecScalar("SELECT ReliefCampaignID FROM tbl_VC_ReliefCampaign WHERE ReliefName = 'FLOOD RELIEF'").toInt();
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", flood, "MaxPerFamily")).ToString(2),
              "1000.00");
    EXPECT_EQ(Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", flood, "RequireEligibility"), "1");
    EXPECT_TRUE(Row(QStringLiteral("FLOOD RELIEF"), 1));
    EXPECT_EQ(Row(QStringLiteral("FLOOD RELIEF"), 1)->text(4), "GOODS");
    EXPECT_EQ(Row(QStringLiteral("FLOOD RELIEF"), 1)->text(5), "10,000.00");
    EXPECT_EQ(Row(QStringLiteral("FLOOD RELIEF"), 1)->text(7), "open");

    // Ctrl+N lets go of the saved campaign, so the next save is meant as a new one and meets the
    // name check, which ignores case. The count of 2 shows that nothing was added.
    CtrlKey(Qt::Key_N);
    Type("txtName", QStringLiteral("flood relief"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"A relief campaign with this name already exists."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ReliefCampaign"), 2);

    ClickRow(QStringLiteral("FLOOD RELIEF"));
    // A step gives the typed answers, the expected messages and the status afterwards. "3" is
    // refused, no answer changes nothing, and "1" followed by an empty second answer closes the
    // campaign.
    ExpectCloses({{{"3"}, {"Invalid."}, "ACTIVE"}, {{}, {}, "ACTIVE"}, {{"1", ""}, {"Status updated."}, "CLOSED"}},
                 "SELECT Status FROM tbl_VC_ReliefCampaign WHERE ReliefName = 'FLOOD RELIEF'");
    // The list is still filtered on ACTIVE, so closing removes the row. It has to be switched to
    // ALL before the campaign can be clicked again.
    EXPECT_EQ(ColumnTexts(1), QStringList{"EID GIFTS"});

    Choose("cmbStatusFilter", QStringLiteral("ALL"));
    ClickRow(QStringLiteral("FLOOD RELIEF"));
    // The edit box leaves out the thousands separator that the list shows in 10,000.00.
    EXPECT_EQ(Text("txtBudget"), "10000.00");
    EXPECT_EQ(Current("cmbDistType"), "GOODS");
    // A closed campaign is not offered for distribution: the first open one stands instead.
    Click("cmdViewDistributions");
    ASSERT_EQ(gWorkspaceForm->objectName(), "frmVCReliefDistribution");
    // The distribution form now fills the workspace, so the helpers must be pointed at it before
    // its labels are read.
    form = gWorkspaceForm.data();
    EXPECT_EQ(Current("cmbCampaign"), "EID GIFTS");
    EXPECT_EQ(Label("lblCampaignStats"), "Budget 10,000    Distributed 0    Remaining 10,000    [CASH]");
}

TEST_F(VCReliefFormTest, DistributionScreenPostsCashAndGoodsAndCancelsWithThePayment)
{
    const int campaign = NewCampaign(QStringLiteral("FLOOD RELIEF"), "10000", "1000");
    // A second open campaign keeps the screen from choosing by itself. The combo displays FLOOD
    // RELIEF, yet the posting is refused until the entry has been chosen.
    NewCampaign(QStringLiteral("WINTER RELIEF"));
    const int family = Family(QStringLiteral("T1"), area);
    Exec("UPDATE tbl_VC_Family SET FamilyName = 'KHAN', ContactNo = '0771234567' WHERE FamilyID = ?", {family});
    const int head = AddMember(family, QStringLiteral("HEAD OF T1"), {}, true);
    AddMember(family, QStringLiteral("ABBAS"));
    ASSERT_NE(Screen("VC_RELIEF_DIST"), nullptr);
    EXPECT_EQ(Label("lblCampaignStats"), "Select a relief campaign");
    EXPECT_EQ(Current("cmbCampaign"), "FLOOD RELIEF");
    Type("txtAmount", QStringLiteral("100"));
    Click("cmdPostCash");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a campaign."}); // the first of two standing in the list is not chosen

    Choose("cmbCampaign", QStringLiteral("FLOOD RELIEF"));
    EXPECT_EQ(Label("lblCampaignStats"),
              "Budget 10,000    Distributed 0    Remaining 10,000    [CASH]    Cap/Family 1,000");
    msgs.Clear();
    Click("cmdPostCash");
    EXPECT_EQ(msgs.texts, QStringList{"Load a family first."});
    Click("cmdLoadFamily");
    EXPECT_EQ(Label("lblFamilyInfo"), "T1  -  KHAN   |  0771234567   |  [ACTIVE]");
    auto* members = Control<QComboBox>("cmbReceivedByMember");
    ASSERT_EQ(members->count(), 3);
    EXPECT_EQ(members->itemText(0), "(use override name below)");
    // The entry for a typed name comes first and the two members follow, with the head of the
    // family preselected as receiver.
    EXPECT_EQ(members->currentText(), "HEAD OF T1");
    Type("txtAmount", QStringLiteral("600"));
    msgs.Clear();
    // The answers are used in the order of the questions: No to the SMS, OK to the posted notice,
    // No to the slip.
    msgs.answers = {MsgResult::No, MsgResult::OK, MsgResult::No}; // the family's SMS notice is asked first
    Click("cmdPostCash");
    const int payment = ExecScalar("SELECT MAX(PaymentID) FROM tbl_VC_ReliefDistribution").toInt();
    ASSERT_GT(payment, 0);
    EXPECT_EQ(msgs.texts, (QStringList{"Send SMS to KHAN (0771234567)?",
                                       QStringLiteral("Distribution posted. Payment ID %1").arg(payment),
                                       "Print relief slip now?"}));
    EXPECT_EQ(Field("tbl_VC_ReliefDistribution", "PaymentID", payment, "ReceivedByMemberID").toInt(), head);
    // The posted 600 leaves 9,400 of 10,000. The posting also clears the family, which must be
    // loaded again before the next one.
    EXPECT_EQ(Label("lblCampaignStats"),
              "Budget 10,000    Distributed 600    Remaining 9,400    [CASH]    Cap/Family 1,000");
    EXPECT_EQ(Label("lblFamilyInfo"), "(no family selected)");
    EXPECT_EQ(members->count(), 0);
    EXPECT_EQ(Text("txtAmount"), "0.00");

    // Goods: the description before the receiver; a typed name when no member is chosen.
    Click("cmdLoadFamily");
    // Index 0 removes the preselected head. With a member still chosen, the check for a recipient
    // name would not be reached.
    members->setCurrentIndex(0);
    Type("txtAmount", QStringLiteral("5"));
    const struct {
        const char* goods;
        const char* name;
        const char* said;
    } goodsChecks[] = {{"", "", "Enter a Goods description."}, {"RICE BAGS", "", "Pick a member or enter a recipient name."}};
    for (const auto& g : goodsChecks) {
        msgs.Clear();
        Type("txtGoodsDescription", QString::fromLatin1(g.goods));
        Type("txtReceivedByName", QString::fromLatin1(g.name));
        Click("cmdPostGoods");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(g.said)});
    }
    Type("txtReceivedByName", QStringLiteral("NEIGHBOUR"));
    msgs.Clear();
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdPostGoods");
    const int goods = ExecScalar("SELECT MAX(DistributionID) FROM tbl_VC_ReliefDistribution").toInt();
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Goods distribution recorded. ID %1\n(No GL entry created.)").arg(goods),
                                       "Print relief slip now?"}));
    // In a cash campaign the units are listed beside the money and take nothing from it: after 5
    // units the remainder is still 9,400.
    EXPECT_EQ(Label("lblCampaignStats"),
              "Budget 10,000    Distributed 600 + 5 units    Remaining 9,400    [CASH]    Cap/Family 1,000");
    Click("cmdLoadFamily");
    EXPECT_TRUE(Label("lblFamilyInfo").endsWith(QLatin1String("   |  Already received from this campaign: 600.00 + 5 units")));
    // The history starts with the newest entry, so the goods are in row 0 and the cash posting in
    // row 1.
    EXPECT_EQ(Cell("grdHistory", 0, 6), "RICE BAGS");
    EXPECT_EQ(Cell("grdHistory", 0, 8), ""); // goods have no payment
    EXPECT_EQ(Cell("grdHistory", 1, 5), "600.00");

    msgs.Clear();
    Click("cmdCancelDist");
    EXPECT_EQ(msgs.texts, QStringList{"Click a row in the history grid first."});
    // Row 1 is the cash posting, the one whose payment has to be cancelled with it.
    Control<QTableWidget>("grdHistory")->setCurrentCell(1, 1);
    msgs.Clear();
    // A reason made of blanks ends the cancelling quietly, before any question is asked.
    msgs.inputs = {QStringLiteral("   ")};
    Click("cmdCancelDist");
    EXPECT_TRUE(msgs.texts.isEmpty());
    msgs.inputs = {QStringLiteral("WRONG FAMILY")};
    msgs.answers = {MsgResult::Yes, MsgResult::OK};
    Click("cmdCancelDist");
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts[0].contains(QStringLiteral("Payment (#%1)").arg(payment)));
    EXPECT_EQ(msgs.texts[1], "Distribution cancelled.");
    EXPECT_EQ(Cell("grdHistory", 1, 9), "CANCELLED");
    EXPECT_EQ(Field("tbl_Payment", "PaymentID", payment, "IsCancelled"), "1");
    // The cancelled 600 goes back to the budget, 9,400 + 600 = 10,000, while the 5 units from the
    // goods posting remain.
    EXPECT_EQ(Label("lblCampaignStats"),
              "Budget 10,000    Distributed 0 + 5 units    Remaining 10,000    [CASH]    Cap/Family 1,000");
    EXPECT_EQ(Control<QComboBox>("cmbCampaign")->currentData().toInt(), campaign);
}

TEST_F(VCReliefFormTest, ReportShowsEitherLayoutWithItsPercentagesAndTotalsLine)
{
    const int year = QDate::currentDate().year();
    const QString thisYear = QStringLiteral("%1-02-01").arg(year);
    // A target of 3 with 1 received gives 33.33 percent, which the report shows as 33.3%.
    const int roof = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, StartDate, Status) "
                            "VALUES (?, 'ROOF', ?, ?, 'ACTIVE')",
                            {tenant, QVariant::fromValue(Money("3")), thisYear}, "CampaignID");
    Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonationAmount, IsCancelled) VALUES (?, ?, ?, 0)",
         {tenant, roof, QVariant::fromValue(Money("1"))});
    // The report's default range begins with last year, so a campaign started on 31 December two
    // years back misses it by one day.
    Exec("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, StartDate, Status) "
         "VALUES (?, 'ANCIENT', 0, ?, 'ACTIVE')",
         {tenant, QStringLiteral("%1-12-31").arg(year - 2)});
    // The budget of 0 leaves nothing to divide by, and the report shows "-" where the percentage
    // would be.
    const int flood = NewCampaign(QStringLiteral("FLOOD"), "0");
    const int family = Family(QStringLiteral("T1"), area);
    // The row names neither a payment nor goods. It is counted as 5 units and not as money,
    // although the campaign itself is a cash one.
    Exec("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, AmountOrUnits, Status) "
         "VALUES (?, ?, ?, ?, 'DISBURSED')",
         {tenant, flood, family, QVariant::fromValue(Money("5"))});

    ASSERT_NE(Screen("VC_CAMPAIGN_REPORT"), nullptr);
    EXPECT_EQ(Current("cmbReportType"), "Donations");
    EXPECT_EQ(Control<QComboBox>("cmbYearFrom")->count(), 7);
    EXPECT_EQ(Current("cmbYearFrom"), QString::number(year - 1));
    EXPECT_EQ(Current("cmbYearTo"), QString::number(year));
    EXPECT_EQ(Current("cmbStatusFilter"), "ALL");
    EXPECT_EQ(Label("lblTotals"), "Click RUN.");
    EXPECT_EQ(Header(5), "% Target");
    EXPECT_TRUE(ColumnTexts(0).isEmpty());

    Click("cmdRun");
    EXPECT_EQ(ColumnTexts(0), QStringList{"ROOF"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"33.3%"});
    EXPECT_EQ(ColumnTexts(8), QStringList{"open"});
    EXPECT_EQ(Label("lblTotals"), "1 campaigns | Target 3 | Pledged 0 | Received 1");

    Choose("cmbReportType", QStringLiteral("Relief"));
    // Switching the layout empties the list and the totals, so rows of one report cannot stand
    // under the headers of the other. F5 or RUN fills them again.
    EXPECT_EQ(Label("lblTotals"), "Click RUN.");
    EXPECT_TRUE(ColumnTexts(0).isEmpty());
    EXPECT_EQ(Header(6), "Families");
    QTest::keyClick(Control<QComboBox>("cmbStatusFilter"), Qt::Key_F5);
    EXPECT_EQ(ColumnTexts(0), QStringList{"FLOOD"});
    EXPECT_EQ(ColumnTexts(4), QStringList{"0.00 + 5 units"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"-"});
    EXPECT_EQ(ColumnTexts(6), QStringList{"1"});
    EXPECT_EQ(Label("lblTotals"), "1 campaigns | Budget 0 | Distributed 0 + 5 units | Family-touches 1");
}

TEST_F(VCReliefFormTest, AnOnlyCampaignIsChosenAndAGoodsCampaignCountsItsUnits)
{
    mdlVCRelief::Campaign blankets;
    blankets.name = QStringLiteral("WINTER BLANKETS");
    blankets.reliefType = QStringLiteral("EMERGENCY");
    blankets.budget = Money("50");
    blankets.distributionType = QStringLiteral("GOODS");
    blankets.startDate = QDate::currentDate();
    mdlVCRelief::SaveResult result;
    QString message;
    ASSERT_TRUE(mdlVCRelief::SaveReliefCampaign(blankets, &result, &message)) << message.toStdString();
    const int family = Family(QStringLiteral("T1"), area);
    Exec("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, AmountOrUnits, "
         "GoodsDescription, Status) VALUES (?, ?, ?, ?, 'BLANKET', 'DISBURSED')",
         {tenant, result.campaignId, family, QVariant::fromValue(Money("3"))});
    ASSERT_NE(Screen("VC_RELIEF_DIST"), nullptr);
    // In a goods campaign the budget itself is counted in units, so the 3 blankets are taken off
    // it: 50 - 3 = 47. In the cash campaign above, units left the remainder alone.
    EXPECT_EQ(Label("lblCampaignStats"), "Budget 50    Distributed 0 + 3 units    Remaining 47 units    [GOODS]");
    Type("txtAmount", QStringLiteral("1"));
    // The one open campaign was chosen on opening, so the screen gets past the campaign check and
    // asks for the family.
    Click("cmdPostGoods");
    EXPECT_EQ(msgs.texts, QStringList{"Load a family first."});
}

} // namespace vc_relief_form_test
