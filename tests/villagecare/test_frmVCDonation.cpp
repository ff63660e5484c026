/*
 * Takes campaigns, donations and pledges through their screens and checks the messages, the
 * visible cells and the stored rows after the steps. Answers to message boxes and prompts are
 * queued in msgs before the click that raises them, in the order the questions come. When a button
 * hands over to another screen, form has to be pointed at the new workspace form before its
 * widgets are read.
 */
#include "VCDonationFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/forms/frmVCPledge.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace vc_donation_form_test {

class VCDonationFormTest : public VCDonationTest {
public:
    QString Current(const char* combo) const { return Control<QComboBox>(combo)->currentText(); }
    // Emits the signal itself in place of a mouse click, with column 1 throughout. The connected
    // slots run, but the table's current cell does not move.
    void ClickGridRow(const char* grid, int row) const
    {
        auto* table = Control<QTableWidget>(grid);
        emit table->cellClicked(row, 1);
    }
};

TEST_F(VCDonationFormTest, EachScreenOpensFromItsMenuRowAndRefusesWithoutItsRight)
{
    ExpectScreensOpenAndRefuse({
        {"VC_DONATION_CAMP", "frmVCDonationCampaign", "VILLAGE CARE - DONATION CAMPAIGNS",
         " VILLAGE CARE - DONATION CAMPAIGNS"},
        {"VC_DONATION", "frmVCDonation", "VILLAGE CARE - RECORD DONATION", " VILLAGE CARE - RECORD DONATION"},
        {"VC_PLEDGE", "frmVCPledge", "VILLAGE CARE - PLEDGES", " VILLAGE CARE - PLEDGES"},
        {"VC_PLEDGE_LIST", "frmVCPledgeList", "Pledge Management", ""},
    });
}

TEST_F(VCDonationFormTest, CampaignScreenSavesClosesAndHandsOverToTheDonationScreen)
{
    ASSERT_NE(Screen("VC_DONATION_CAMP"), nullptr);
    EXPECT_EQ(Current("cmbType"), "GENERAL");
    EXPECT_EQ(Current("cmbStatusFilter"), "ACTIVE");
    EXPECT_TRUE(Control<QCheckBox>("chkAnonymous")->isChecked());
    EXPECT_EQ(Control<QDateEdit>("dtpEnd")->date(), QDate::currentDate().addMonths(3));

    Type("txtName", QStringLiteral("Roof Fund"));
    Type("txtTarget", QStringLiteral("5000"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Campaign saved.\nIncome account & system party were auto-created."});
    // The second save edits the same campaign and makes nothing.
    Control<QDateEdit>("dtpEnd")->setDate(Control<QDateEdit>("dtpStart")->date());
    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Campaign saved."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_DonationCampaign"), 1);
    // The end date equals the start date by now; such a campaign is accepted and still counts as
    // open.
    EXPECT_EQ(ColumnTexts(7), QStringList{"open"});
    EXPECT_EQ(ColumnTexts(4), QStringList{"5,000.00"});

    // Each entry gives the answers to the prompt, the messages expected and the status afterwards.
    // A 3 is refused, no answer at all changes nothing and says nothing, and 2 stores CANCELLED.
    ExpectCloses({{{"3"}, {"Invalid."}, "ACTIVE"}, {{}, {}, "ACTIVE"}, {{"2"}, {"Status updated."}, "CANCELLED"}},
                 "SELECT Status FROM tbl_VC_DonationCampaign");
    EXPECT_TRUE(ColumnTexts(1).isEmpty()); // the ACTIVE filter no longer lists it

    NewCampaign(QStringLiteral("Well"));
    Choose("cmbStatusFilter", QStringLiteral("ALL"));
    ClickRow(QStringLiteral("Well"));
    EXPECT_EQ(Text("txtName"), "Well");
    EXPECT_EQ(Text("txtTarget"), "50000.00");
    Click("cmdViewDonations");
    ASSERT_EQ(gWorkspaceForm->objectName(), "frmVCDonation");
    // Control searches in form, so without this line the checks below would not look at the
    // donation screen.
    form = gWorkspaceForm.data();
    EXPECT_EQ(Current("cmbCampaign"), "Well");
    EXPECT_EQ(Label("lblCampaignStats"), "Target 50,000    Pledged 0    Received 0    (0.0% of target)");
}

TEST_F(VCDonationFormTest, DonationScreenPostsForAFamilyPaysItsPledgeAndTakesAnonymousGifts)
{
    const int campaign = NewCampaign(QStringLiteral("Roof Fund"));
    const int family = Family(QStringLiteral("T1"), area);
    AddMember(family, QStringLiteral("HEAD OF T1"), {}, true);
    const int pledge = PledgeTo(campaign, "1000", family);
    ASSERT_NE(Screen("VC_DONATION"), nullptr);
    EXPECT_EQ(Label("lblCampaignStats"), "Select a campaign");
    Type("txtAmount", QStringLiteral("400"));
    Click("cmdPost");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a campaign."});

    Choose("cmbCampaign", QStringLiteral("Roof Fund"));
    EXPECT_EQ(Label("lblCampaignStats"), "Target 50,000    Pledged 1,000    Received 0    (0.0% of target)");
    auto* pledges = Control<QComboBox>("cmbLinkedPledge");
    // Entry 0 is not a pledge and stays selected, so a gift is tied to the pledge only once entry
    // 1 is chosen.
    ASSERT_EQ(pledges->count(), 2);
    EXPECT_EQ(pledges->itemText(1), "DONOR | Pledged 1,000 | Remaining 1,000");
    EXPECT_EQ(pledges->currentIndex(), 0);
    pledges->setCurrentIndex(1);
    msgs.Clear();
    // OK answers the notice with the receipt number and No declines the print question, so the
    // order matters.
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdPost");
    const int receipt = ExecScalar("SELECT MAX(ReceiptID) FROM tbl_VC_Donation").toInt();
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Donation recorded. Receipt ID %1").arg(receipt),
                                       "Print donation receipt now?"}));
    EXPECT_EQ(PledgeState(pledge), "PARTIAL 400.00");
    // No family was picked by hand: choosing the pledge was enough, and the receipt carries the
    // name of the family's head instead of the DONOR written on the pledge.
    EXPECT_EQ(Field("tbl_VC_Donation", "ReceiptID", receipt, "DonorName"), "HEAD OF T1");
    EXPECT_EQ(Cell("grdHistory", 0, 2), "HEAD OF T1");
    EXPECT_EQ(Cell("grdHistory", 0, 4), "400.00");
    EXPECT_EQ(Text("txtAmount"), "0.00");
    // 400 of 50,000 is 0.8%. The 1,000 pledged is not reduced by the payment.
    EXPECT_EQ(Label("lblCampaignStats"), "Target 50,000    Pledged 1,000    Received 400    (0.8% of target)");

    Control<QRadioButton>("optAnonymous")->click();
    EXPECT_FALSE(Control<QLineEdit>("txtDonorName")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("cmbFamily")->isEnabled());
    Type("txtAmount", QStringLiteral("25"));
    msgs.Clear();
    msgs.answers = {MsgResult::OK, MsgResult::No};
    // The campaign is still chosen after the first post, so this one needs no new choice.
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation WHERE IsAnonymous = 1 AND DonorName = 'Anonymous' "
                    "AND DonorFamilyID IS NULL"),
              1);
    // The table stores the plain word Anonymous, while the grid shows it in brackets.
    EXPECT_EQ(Cell("grdHistory", 0, 2), "(Anonymous)");

    Click("cmdReset");
    msgs.Clear();
    Type("txtAmount", QStringLiteral("5"));
    // RESET clears the campaign too, so an amount alone is refused again.
    Click("cmdPost");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a campaign."});
}

TEST_F(VCDonationFormTest, ATypedNegativeOrAbsurdDonationIsRefusedWithItsReason)
{
    NewCampaign(QStringLiteral("Roof Fund"));
    ASSERT_NE(Screen("VC_DONATION"), nullptr);
    Choose("cmbCampaign", QStringLiteral("Roof Fund"));
    auto* amount = Control<QLineEdit>("txtAmount");
    const struct {
        QString typed;
        QString shown;
        QString refusal;
    } cases[] = {
        {"-500", "-500", "An amount cannot be negative (-500 was typed)."},
        {"99999999999999", "99999999999999",
         "A donation cannot be more than 1,000,000,000.00; 99,999,999,999,999.00 was entered."},
    };
    for (const auto& c : cases) {
        // Selecting the old text lets the typed keys replace it. Key events pass through the input
        // rules of the box, so the shown text proves that a bad number is kept whole. If the minus
        // of -500 were dropped while typing, the post would record a gift of 500 instead of
        // refusing.
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, c.typed);
        EXPECT_EQ(amount->text(), c.shown);
        msgs.Clear();
        Click("cmdPost");
        EXPECT_EQ(msgs.texts, QStringList{c.refusal});
    }
    // A minus after the first digit is kept as typed, for the reader to refuse.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("50-0"));
    EXPECT_EQ(amount->text(), "50-0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Donation"), 0);
}

TEST_F(VCDonationFormTest, PledgeScreenSavesCancelsAndHandsOverToTheDonationScreen)
{
    NewCampaign(QStringLiteral("Roof Fund"));
    ASSERT_NE(Screen("VC_PLEDGE"), nullptr);
    EXPECT_EQ(Current("cmbCampaign"), "(All Campaigns)");
    EXPECT_EQ(Current("cmbFamily"), "(external donor)");
    EXPECT_EQ(Control<QDateEdit>("dtpExpectedDate")->date(), QDate::currentDate().addMonths(1));
    Type("txtDonorName", QStringLiteral("ALI"));
    Type("txtPledgeAmount", QStringLiteral("750"));
    // The opening choice (All Campaigns) serves to list pledges, but a pledge has to belong to one
    // campaign.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a specific campaign (not 'All')."});

    Choose("cmbCampaign", QStringLiteral("Roof Fund"));
    // The screen stays on the pledge after the first save, so the second pass edits it and the
    // count below remains 1.
    for (int save = 0; save < 2; ++save) {
        msgs.Clear();
        CtrlKey(Qt::Key_S);
        EXPECT_EQ(msgs.texts, QStringList{"Pledge saved."});
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Pledge"), 1);
    EXPECT_EQ(Cell("grdPledges", 0, 3), "ALI");
    EXPECT_EQ(Cell("grdPledges", 0, 7), "750.00");

    CtrlKey(Qt::Key_N);
    EXPECT_EQ(Text("txtDonorName"), QString());
    ClickGridRow("grdPledges", 0);
    EXPECT_EQ(Text("txtDonorName"), "ALI");
    EXPECT_EQ(Text("txtPledgeAmount"), "750.00");
    // An empty reason first, then a real one. Messages are cleared at the start of each pass, so
    // the check after the loop sees those of the second pass alone.
    for (const char* reason : {"", "moved away"}) {
        msgs.Clear();
        msgs.inputs = {QString::fromLatin1(reason)};
        Click("cmdCancelPledge");
    }
    EXPECT_EQ(msgs.texts, QStringList{"Pledge cancelled."});
    EXPECT_EQ(Cell("grdPledges", 0, 9), "CANCELLED");

    ClickGridRow("grdPledges", 0);
    Click("cmdGoDonation");
    ASSERT_EQ(gWorkspaceForm->objectName(), "frmVCDonation");
    form = gWorkspaceForm.data();
    EXPECT_EQ(Current("cmbCampaign"), "Roof Fund");
    EXPECT_TRUE(Label("lblCampaignStats").startsWith(QLatin1String("Target 50,000")));
}

TEST_F(VCDonationFormTest, ThePledgesDonationOpensOnThePledgeWithItsDonorNamed)
{
    const int campaign = NewCampaign(QStringLiteral("Roof Fund"));
    const int family = Family(QStringLiteral("T1"), area);
    AddMember(family, QStringLiteral("HEAD OF T1"), {}, true);
    // The pledge is stored with no donor name. The pledge choice then shows the family's name,
    // FAMILY T1, while the donor box takes the name of its head.
    const int pledge = PledgeTo(campaign, "600", family, QString());
    ASSERT_NE(Screen("VC_PLEDGE"), nullptr);
    ClickGridRow("grdPledges", 0);
    Click("cmdGoDonation");
    ASSERT_EQ(gWorkspaceForm->objectName(), "frmVCDonation");
    form = gWorkspaceForm.data();
    EXPECT_TRUE(Control<QRadioButton>("optFamily")->isChecked());
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentData().toInt(), family);
    EXPECT_EQ(Text("txtDonorName"), "HEAD OF T1");
    EXPECT_EQ(Current("cmbLinkedPledge"), "FAMILY T1 | Pledged 600 | Remaining 600");

    // The money posted pays the pledge, not a one-off gift.
    Type("txtAmount", QStringLiteral("600"));
    msgs.Clear();
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdPost");
    // 600 paid on 600 pledged makes the pledge PAID, where 400 on 1,000 leaves it PARTIAL.
    EXPECT_EQ(PledgeState(pledge), "PAID 600.00");
}

TEST_F(VCDonationFormTest, RegisterFiltersExportsAndAddsAPledgeThroughItsDialog)
{
    const int campaign = NewCampaign(QStringLiteral("Roof Fund"));
    // Family 0 goes with an outside donor known by name. LATE was expected yesterday and is
    // overdue; TODAY is expected today and is not yet, so the overdue tile shows 1.
    PledgeTo(campaign, "1000", 0, QStringLiteral("LATE"), QDate::currentDate().addDays(-1));
    PledgeTo(campaign, "500", 0, QStringLiteral("TODAY"), QDate::currentDate());
    ASSERT_NE(Screen("VC_PLEDGE_LIST"), nullptr);
    listName = "lvwPledges";
    EXPECT_EQ(Label("lblTilePledged"), "Pledged: 1,500");
    EXPECT_EQ(Label("lblTileGap"), "Gap: 1,500");
    EXPECT_EQ(Label("lblTileOverdue"), "Overdue: 1");
    Choose("cmbStatus", QStringLiteral("OVERDUE"));
    EXPECT_EQ(ColumnTexts(2), QStringList{"LATE"});
    EXPECT_EQ(ColumnTexts(9), QStringList{"OVERDUE"});
    // The tiles follow the filter: 1,500 for both pledges shrinks to the 1,000 of LATE.
    EXPECT_EQ(Label("lblTilePledged"), "Pledged: 1,000");
    Type("txtDonorSearch", QStringLiteral("NO"));
    EXPECT_EQ(ColumnTexts(2), QStringList{"LATE"}); // two letters do not query
    Type("txtDonorSearch", QStringLiteral("NOBODY"));
    EXPECT_TRUE(ColumnTexts(2).isEmpty());
    Click("cmdExportCSV");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
    Type("txtDonorSearch", QString());
    msgs.Clear();
    Click("cmdExportCSV");
    // The size is asserted before first() is called, which must not happen on an empty list.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith(QLatin1String("Exported 1 rows to:\n"))) << msgs.texts.first().toStdString();

    Choose("cmbStatus", QStringLiteral("-- All Statuses --"));
    // The timer has to be set before F2 is sent, because the modal dialog holds up that key press
    // until it closes. The dialog's own event loop then runs this function, which fills in the
    // pledge from inside.
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion in here leaves the lambda, not the test around it.
        ASSERT_NE(dialog, nullptr);
        auto* pledge = dialog->findChild<frmVCPledge*>();
        ASSERT_NE(pledge, nullptr);
        auto* campaigns = pledge->findChild<QComboBox*>(QStringLiteral("cmbCampaign"));
        campaigns->setCurrentIndex(campaigns->findText(QStringLiteral("Roof Fund")));
        pledge->findChild<QLineEdit*>(QStringLiteral("txtDonorName"))->setText(QStringLiteral("NEW DONOR"));
        pledge->findChild<QLineEdit*>(QStringLiteral("txtPledgeAmount"))->setText(QStringLiteral("200"));
        pledge->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        // Escape ends the dialog, which lets the held up key press below return.
        QTest::keyClick(pledge->findChild<QLineEdit*>(QStringLiteral("txtDonorName")), Qt::Key_Escape);
    });
    QTest::keyClick(Control<QLineEdit>("txtDonorSearch"), Qt::Key_F2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ColumnTexts(2).size(), 3);
    // The register has read the new pledge after the dialog closed: 1,000 + 500 + 200 = 1,700.
    EXPECT_EQ(Label("lblTilePledged"), "Pledged: 1,700");
}

} // namespace vc_donation_form_test
