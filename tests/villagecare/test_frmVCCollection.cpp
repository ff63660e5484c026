/*
 * Follows a village collection through its screens: settings, generating monthly charges, taking
 * and waiving payments, the pending list and the report. SetUp grants the rights for all of them,
 * and each test then adds the families and charges it needs before opening a screen, because the
 * totals it expects are worked out from those rows. Payments are checked twice, in the labels and
 * grids and in the stored charges, so that a screen cannot agree with itself alone. Where one
 * screen opens another, form has to be pointed at the new one before its controls are read.
 */
#include "ScreenChecks.h"
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace vc_collection_form_test {

class VCCollectionFormTest : public VCCollectionTest {
public:
    void SetUp() override
    {
        VCCollectionTest::SetUp();
        Grant({"VCCONFIG_VIEW", "VCCONFIG_MANAGE", "VCCHARGE_GENERATE", "VCCOLLECTION_RECORD", "VCCOLLECTION_WAIVE",
               "VCPENDING_VIEW", "VCREPORT_VIEW"});
    }
};

TEST_F(VCCollectionFormTest, EachScreenOpensFromItsMenuRowAndRefusesWithoutItsRight)
{
    // Each entry pairs a menu row with the form it must open and the two titles to expect. The
    // second title begins with a blank, and that blank is part of the comparison.
    ExpectScreensOpenAndRefuse({
        {"VC_COLL_CONFIG", "frmVCCollectionConfig", "VILLAGE CARE - COLLECTION SETTINGS",
         " VILLAGE CARE - COLLECTION SETTINGS"},
        {"VC_CHARGE_GEN", "frmVCChargeGenerate", "VILLAGE CARE - GENERATE MONTHLY CHARGES",
         " VILLAGE CARE - GENERATE MONTHLY CHARGES"},
        {"VC_COLLECTION", "frmVCCollection", "VILLAGE CARE - RECORD COLLECTION", " VILLAGE CARE - RECORD COLLECTION"},
        {"VC_PENDING", "frmVCPendingList", "VILLAGE CARE - PENDING COLLECTIONS", " VILLAGE CARE - PENDING COLLECTIONS"},
        {"VC_REPORT", "frmVCCollectionReport", "VILLAGE CARE - COLLECTION REPORT", " VILLAGE CARE - COLLECTION REPORT"},
    });
}

TEST_F(VCCollectionFormTest, SettingsScreenMakesTheSettingsAndSavesWhatWasTyped)
{
    ASSERT_NE(Screen("VC_COLL_CONFIG"), nullptr);
    EXPECT_EQ(Text("txtDefaultCharge"), "500.00");
    EXPECT_EQ(Text("txtDueDay"), "10");
    EXPECT_EQ(Text("txtGracePeriod"), "5");
    EXPECT_EQ(Text("txtLateFee"), "0.00");
    EXPECT_TRUE(Control<QCheckBox>("chkAllowPartial")->isChecked());
    EXPECT_EQ(Label("lblIncomeAccount"), "Income account: VC Collection Income [4010]");
    EXPECT_EQ(Label("lblSystemParty"), "System party: VillageCare Collections");

    // One try at the due day: the text typed, the message it brings, and the DueDay stored
    // afterwards.
    struct Case {
        const char* dueDay;
        const char* message;
        const char* stored;
    };
    // The allowed range is 1 to 28, so 29 is just outside and 28 just inside. 99999 is reported as
    // an overflow and not as out of range; 10.5 is not whole, and the comma in 2,7 does not part
    // thousands. The saving case comes last, so the stored day must still be 10 after each refusal
    // before it.
    for (const Case c : {Case{"29", "Due day must be between 1 and 28.", "10"}, Case{"99999", "Save Error: Overflow", "10"},
                         Case{"10.5", "A whole number is needed here (10.5 was typed).", "10"},
                         Case{"2,7", "The amount \"2,7\" has a comma that does not separate thousands.", "10"}, Case{"28", "Settings saved.", "28"}}) {
        msgs.Clear();
        // The boxes are set again in each round, so a round does not depend on what the last one
        // left in them.
        Type("txtDefaultCharge", QStringLiteral("750.5"));
        Type("txtDueDay", QString::fromLatin1(c.dueDay));
        Control<QCheckBox>("chkAllowPartial")->setChecked(false);
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(ExecScalar("SELECT DueDay FROM tbl_VC_CollectionConfig").toString(), c.stored);
    }
    // Typed as 750.5, the amount is shown with two decimals once it is saved.
    EXPECT_EQ(Text("txtDefaultCharge"), "750.50");
    EXPECT_FALSE(Control<QCheckBox>("chkAllowPartial")->isChecked());

    // The right is dropped while the screen stays open, and the save is tried by shortcut: Ctrl+S
    // must meet the same check as the button.
    RevokeAll();
    Grant({"VCCONFIG_VIEW"});
    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"VC Collection Config Manage\" (VCCONFIG_MANAGE). "
                                      "No role holds it yet."});
}

TEST_F(VCCollectionFormTest, GenerationScreenPreviewsConfirmsAndGenerates)
{
    // T1 owes 750 a month and T2 is exempt with 0, so the preview counts 2 new rows, 1 of them
    // exempt, and a total of 750.00.
    Family(QStringLiteral("T1"), area, "750");
    Family(QStringLiteral("T2"), 0, "0", true);
    ASSERT_NE(Screen("VC_CHARGE_GEN"), nullptr);
    listName = "lvwPreview";
    const int year = QDate::currentDate().year();
    auto* years = Control<QComboBox>("cmbYear");
    EXPECT_EQ(years->count(), 4);
    EXPECT_EQ(years->itemText(0), QString::number(year - 2));
    EXPECT_EQ(years->currentText(), QString::number(year));
    EXPECT_EQ(Control<QComboBox>("cmbArea")->currentText(), "(All Areas)");
    EXPECT_EQ(Label("lblSummary"), "Use PREVIEW first.");

    Click("cmdPreview");
    EXPECT_EQ(Label("lblSummary"), "Preview: 2 new (1 exempt), 0 skipped, expected total 750.00");
    // The override is to take the place of T1's own 750, which the highest AmountDue at the end of
    // the test confirms.
    Type("txtOverride", QStringLiteral("600"));
    msgs.answers = {MsgResult::No};
    Click("cmdGenerate");
    // The month's name is read from the box, so the expected text holds in whichever month the
    // test runs.
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Generate charges for %1 %2?\nOverride amount: 600.00\n\n"
                                                  "Run PREVIEW first if you haven't.")
                                       .arg(Control<QComboBox>("cmbMonth")->currentText())
                                       .arg(year));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ChargeSchedule"), 0);

    // Generating twice for the same month creates 2 rows and then 0, as existing charges are
    // skipped and not doubled. The confirm question is message 0 and the result message 1.
    for (const char* created : {"2 charge schedule rows created.", "0 charge schedule rows created."}) {
        msgs.Clear();
        Click("cmdGenerate");
        EXPECT_EQ(msgs.texts.value(1), created);
    }
    EXPECT_EQ(ColumnTexts(5), QStringList({"SKIP (exists)", "SKIP (exists)"}));
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT MAX(AmountDue) FROM tbl_VC_ChargeSchedule")), Money("600"));
}

TEST_F(VCCollectionFormTest, CollectionScreenPostsWithTheOverpaymentQuestionAndWaivesAClickedRow)
{
    const int family = Family(QStringLiteral("T1"), area, "500");
    AddMember(family, QStringLiteral("KAMAL"), QStringLiteral("881234567V"), true);
    // Charges of 500 and 1,000 make the 1,500.00 outstanding over 2 months that the rest of the
    // test pays down.
    Charge(family, 2025, 1, "500");
    Charge(family, 2025, 2, "1000");
    ASSERT_NE(Screen("VC_COLLECTION"), nullptr);

    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Load a family first."});
    // The end of the head's number 881234567V is enough to find the family, although the box lists
    // it by token and name.
    Type("txtFamilySearch", QStringLiteral("4567V"));
    ASSERT_EQ(Control<QComboBox>("cmbFamily")->count(), 1);
    Click("cmdLoadFamily");
    EXPECT_EQ(Label("lblFamilyInfo"), "T1  -  FAMILY T1   |  NORTH   |     |  Monthly: 500.00   [ACTIVE]");
    EXPECT_EQ(Label("lblOutstandingSummary"), "Total outstanding: 1,500.00    (2 months)");
    EXPECT_EQ(Text("txtAmount"), "500.00"); // the oldest month's due, not the whole outstanding
    EXPECT_EQ(Cell("grdOutstanding", 1, 2), "2025-02");
    EXPECT_EQ(Cell("grdOutstanding", 1, 6), "1,000.00");

    // Waiving needs a clicked row.
    msgs.Clear();
    Click("cmdWaive");
    EXPECT_EQ(msgs.texts, QStringList{"Click a row in the Outstanding grid first."});

    // One cent more than owed asks; No leaves everything as it was.
    msgs.Clear();
    Type("txtAmount", QStringLiteral("1500.01"));
    msgs.answers = {MsgResult::No};
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Amount 1,500.01 exceeds outstanding 1,500.00.\n"
                                      "Continue? (Excess will be kept as the family's advance for its next charges.)"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 0);

    // A typed minus is kept, and the negative amount refused with its reason.
    auto* amount = Control<QLineEdit>("txtAmount");
    // The old amount is selected so that typing replaces it. Real key presses are used because the
    // point is whether the box lets the minus through.
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("-500"));
    EXPECT_EQ(amount->text(), "-500");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"An amount cannot be negative (-500 was typed)."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt"), 0);

    msgs.Clear();
    Type("txtAmount", QStringLiteral("700"));
    Type("txtReference", QStringLiteral("REF9"));
    // 700 is less than the 1,500 owed, so no overpayment question comes. The first answer closes
    // the posted notice and the second declines the print.
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdSave");
    const int receipt = Count("SELECT MAX(ReceiptID) FROM tbl_Receipt");
    EXPECT_EQ(msgs.texts, QStringList({QStringLiteral("Collection posted. Receipt ID %1").arg(receipt),
                                       "Print collection receipt now?"}));
    // The payment goes to the oldest month first: 500 settles January, and the remaining 200 goes
    // to February's 1,000, which stays partly paid with 800 open.
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 PARTIAL 200.00"}));
    EXPECT_EQ(Text("txtAmount"), "0.00");
    EXPECT_EQ(Text("txtReference"), "");
    // The history lists the parts of the payment by month, with February's 200 above January's
    // 500.
    EXPECT_EQ(Cell("grdHistory", 0, 3), "200.00");
    EXPECT_EQ(Cell("grdHistory", 0, 5), "CASH");

    msgs.Clear();
    auto* grid = Control<QTableWidget>("grdOutstanding");
    // January is paid and has left the grid, so row 0 is now February. Its 200 already paid is
    // what brings the extra question.
    grid->selectRow(0);
    msgs.inputs = {QStringLiteral("Hardship")};
    msgs.answers = {MsgResult::Yes};
    Click("cmdWaive");
    EXPECT_EQ(msgs.texts, QStringList({"This charge already has payments totalling 200.00. Waive the unpaid balance anyway?",
                                       "Charge waived."}));
    // Waiving drops the 800 still open and keeps the 200 paid on record, so the outstanding total
    // falls to zero.
    EXPECT_EQ(Charges(family), QStringList({"2025/1 PAID 500.00", "2025/2 WAIVED 200.00"}));
    EXPECT_EQ(Label("lblOutstandingSummary"), "Total outstanding: 0.00    (0 months)");

    Click("cmdNewSession");
    EXPECT_EQ(Label("lblFamilyInfo"), "(no family selected)");
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->count(), 1);
}

TEST_F(VCCollectionFormTest, PendingListTotalsAndHandsTheChosenTokenToTheCollectionScreen)
{
    // 1,234.50 in NORTH and 65.50 in no area add up to the 1,300.00 shown for all areas.
    Charge(Family(QStringLiteral("T1"), area), 2025, 1, "1234.5");
    Charge(Family(QStringLiteral("T2"), 0), 2025, 2, "65.5", "0", QStringLiteral("PENDING"));
    ASSERT_NE(Screen("VC_PENDING"), nullptr);
    EXPECT_EQ(Control<QComboBox>("cmbYear")->itemText(0), "All");
    EXPECT_EQ(Control<QComboBox>("cmbYear")->count(), 6);
    EXPECT_EQ(Label("lblTotals"), "2 rows  -  Total due 1,300.00  -  Total paid 0.00  -  Outstanding 1,300.00");
    Choose("cmbArea", QStringLiteral("NORTH"));
    EXPECT_EQ(Label("lblTotals"), "1 rows  -  Total due 1,234.50  -  Total paid 0.00  -  Outstanding 1,234.50");
    // T2 has no area and is hidden while NORTH is chosen, so the filter is opened again before its
    // row can be selected.
    Choose("cmbArea", QStringLiteral("(All Areas)"));

    Click("cmdGoCollect");
    EXPECT_EQ(msgs.texts, QStringList{"Select a row first."});
    List()->setCurrentItem(Row(QStringLiteral("T2"), 1));
    Click("cmdGoCollect");
    ASSERT_EQ(gWorkspaceForm->objectName(), "frmVCCollection");
    // The pending list has been replaced in the workspace. The helpers look for controls in form,
    // which must therefore move to the collection screen.
    form = gWorkspaceForm.data();
    EXPECT_EQ(Text("txtFamilySearch"), "T2");
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentText(), "T2 - FAMILY T2");
}

// The excess of a payment is shown as the family's: in its history, beside its outstanding
// and as the report's "Advance" row, so the report's collected total is the money taken.
TEST_F(VCCollectionFormTest, AnAdvanceIsShownAsTheFamilysOnTheScreenAndTheReport)
{
    // The report opens on the current year, so the charge is dated in it to be shown without
    // touching the year boxes.
    const int year = QDate::currentDate().year();
    const int family = Family(QStringLiteral("T1"), area, "500");
    Charge(family, year, 1, "500");
    ASSERT_NE(Screen("VC_COLLECTION"), nullptr);
    Choose("cmbFamily", QStringLiteral("T1 - FAMILY T1"));
    Click("cmdLoadFamily");
    Type("txtAmount", QStringLiteral("1500"));
    // The answers in order: yes to paying more than is owed, OK to the posted notice, no to
    // printing.
    msgs.answers = {MsgResult::Yes, MsgResult::OK, MsgResult::No};
    Click("cmdSave");
    // 1,500 paid against 500 owed settles the charge and leaves 1,000 as the advance. Outstanding
    // stays at zero and does not turn negative.
    EXPECT_EQ(Label("lblOutstandingSummary"), "Total outstanding: 0.00    (0 months)    Advance held: 1,000.00");
    EXPECT_EQ(Cell("grdHistory", 0, 2), "Advance");
    EXPECT_EQ(Cell("grdHistory", 0, 3), "1,000.00");
    EXPECT_EQ(Cell("grdHistory", 1, 3), "500.00");

    CloseWorkspaceForm();
    ASSERT_NE(Screen("VC_REPORT"), nullptr);
    EXPECT_EQ(ColumnTexts(0), QStringList({QStringLiteral("%1-01").arg(year), "Advance"}));
    // Collected adds the 500 for the month and the 1,000 advance, which is the money taken, while
    // only the 500 was ever due.
    EXPECT_EQ(Label("lblTotals"), "Total due 500.00    Collected 1,500.00    Outstanding 0.00    (2 rows)");
}

TEST_F(VCCollectionFormTest, ReportTotalsTheRowsShown)
{
    const int year = QDate::currentDate().year();
    // T1 and T2 share an area and a month and so form one report row: 1,000 due, 700 collected,
    // 300 outstanding. T3 lies a year back and in no area, so it stays out until the range is
    // widened.
    Charge(Family(QStringLiteral("T1"), area), year, 1, "500", "200", QStringLiteral("PARTIAL"));
    Charge(Family(QStringLiteral("T2"), area), year, 1, "500", "500", QStringLiteral("PAID"));
    Charge(Family(QStringLiteral("T3"), 0), year - 1, 1, "300");
    ASSERT_NE(Screen("VC_REPORT"), nullptr);
    EXPECT_EQ(Control<QComboBox>("cmbYearFrom")->count(), 7);
    EXPECT_EQ(Control<QComboBox>("cmbYearTo")->currentText(), QString::number(year));
    EXPECT_EQ(Label("lblTotals"), "Total due 1,000.00    Collected 700.00    Outstanding 300.00    (1 rows)");
    Choose("cmbYearFrom", QString::number(year - 1));
    EXPECT_EQ(List()->topLevelItemCount(), 1) << "choosing a year does not run the report";
    Click("cmdRun");
    // The older year comes first, with T3's missing area written as "(none)". Its unpaid 300
    // raises the amount due to 1,300 and the outstanding to 600, while the collected 700 does not
    // change.
    EXPECT_EQ(ColumnTexts(1), QStringList({"(none)", "NORTH"}));
    EXPECT_EQ(Label("lblTotals"), "Total due 1,300.00    Collected 700.00    Outstanding 600.00    (2 rows)");
}

} // namespace vc_collection_form_test
