/*
 * Drives the zakat form through its own widgets and checks the labels, the line list, the messages
 * and the stored rows that result. SetUp stores two families and a silver rate, then opens the
 * form from its menu row, so each test starts with the form open and nothing loaded. A test then
 * picks a family and year, loads the assessment, saves member lines and marks amounts paid, in
 * that order, because the form refuses a step whose predecessor is missing. The form reads rates
 * and rights while it is in use, so tests change them under the open form and check the next
 * click.
 */
#include "CalculatorFixture.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCZakat.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace zakat_form_test {

// Holds the two family ids and the small steps the tests share. The stepping helpers are const
// because they act on the form's widgets and change no member here.
class ZakatFormTest : public CalculatorTest {
public:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        // The amounts in the tests are chosen around this nisab: 150,000 stays below it and
        // 160,000 is above. The figure is 612.36 grams of silver at 250 each.
        SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("250")); // nisab 153,090.00
        const int area = AddArea(QStringLiteral("NORTH"));
        family = AddFamily(QStringLiteral("T001"), area);
        other = AddFamily(QStringLiteral("T002"), area);
        // Birth years are counted back from today's year, so the ages stay the same whenever the
        // tests run.
        const int year = QDate::currentDate().year();
        AddAdult(family, QStringLiteral("MOTHER"), QDate(year - 40, 6, 1));
        // Passed without a birth date, yet still offered as a member. The true flag makes him the
        // head that the F4 test expects to find selected.
        AddAdult(family, QStringLiteral("FATHER"), {}, true);
        // Together with the daughter this pins how age is counted: by calendar year alone. He
        // turns 15 only on the last day of this year and is offered already, while she turned 14
        // on its first day and is not.
        AddAdult(family, QStringLiteral("SON"), QDate(year - 15, 12, 31));
        AddAdult(family, QStringLiteral("DAUGHTER"), QDate(year - 14, 1, 1)); // too young
        AddMember(family, QStringLiteral("GONE"), {}, false, false);
        AddAdult(other, QStringLiteral("NEIGHBOUR"));
        listName = "lvwDetails";
        ASSERT_NE(OpenMenuRow("VC_ZAKAT"), nullptr);
        // The tests compare the whole list of messages, so anything recorded while the form was
        // opening must be dropped first.
        msgs.Clear();
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    QStringList Items(const char* combo) const
    {
        QStringList items;
        auto* box = Control<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // An empty year leaves whatever the year box holds. The family is chosen by its full item
    // text, so token T001 becomes "T001 - FAMILY T001".
    void LoadFamily(const QString& token, const QString& year = {}) const
    {
        Choose("cmbFamily", token + QStringLiteral(" - FAMILY ") + token);
        if (!year.isEmpty())
            Type("txtHijriYear", year);
        Click("cmdLoad");
    }
    // Fills only the cash box; the other amounts go in as they stand. It does not load anything,
    // so without a loaded family the save is refused with a message.
    void SaveMember(const QString& member, const QString& cash) const
    {
        Choose("cmbMember", member);
        Type("txtCashOnHand", cash);
        Click("cmdSaveDetail");
    }
    // Joins the four result labels into one text, so a single comparison shows all of them when
    // one is off.
    QString Summary() const
    {
        return QStringList{Label("lblNisab"), Label("lblTotalZakatable"), Label("lblZakatDue"), Label("lblStatus")}
            .join(u'\n');
    }
    // Counts the lines of every family and year, so a line stored under the wrong assessment is
    // noticed too.
    static int Lines() { return Count("SELECT COUNT(*) FROM tbl_VC_ZakatDetail"); }
    int family = 0;
    int other = 0;
};

TEST_F(ZakatFormTest, OpensFromItsMenuRowWithTheCurrentHijriYear)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCZakat");
    EXPECT_EQ(Label("lblFormCaption"), "Zakat Calculator (Family + Member)");
    // The expected year comes from the same conversion function, so this checks that the form uses
    // it, not that the conversion is right.
    EXPECT_EQ(Control<QLineEdit>("txtHijriYear")->text(),
              QString::number(mdlVCZakat::GetHijriYear(QDate::currentDate().year())));
    EXPECT_EQ(Items("cmbFamily"), (QStringList{"-- Select Family --", "T001 - FAMILY T001", "T002 - FAMILY T002"}));
    EXPECT_EQ(Control<QLineEdit>("txtGoldGrams")->text(), "0.000");
    EXPECT_EQ(Control<QLineEdit>("txtPersonalUse")->text(), "0.00");
    EXPECT_EQ(Summary(), "Nisab: 0.00\nTotal Zakatable: 0.00\nZakat Due (2.5%): 0.00\nStatus: -");
    EXPECT_EQ(List()->headerItem()->text(1), "Zakatable");
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // The search narrows the list by part of the token, but the placeholder stays as the first
    // item and is the one selected.
    Type("txtFamilySearch", QStringLiteral("002"));
    EXPECT_EQ(Items("cmbFamily"), (QStringList{"-- Select Family --", "T002 - FAMILY T002"}));
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentIndex(), 0);

    // The open form is closed first so that Open has to create it anew and meet the check of the
    // view right.
    CloseWorkspaceForm();
    RevokeAll();
    EXPECT_EQ(Open("frmVCZakat"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View VC Zakat\" (VCZAKAT_VIEW). No role holds it yet."});
}

TEST_F(ZakatFormTest, OnlyActiveMembersOfFifteenOrMoreAreOffered)
{
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    // FATHER comes before MOTHER although she was added first, so the list does not follow the
    // order of entry.
    EXPECT_EQ(Items("cmbMember"), (QStringList{"-- Select Member --", "FATHER ()", "MOTHER ()", "SON ()"}));
}

TEST_F(ZakatFormTest, F4InTheMemberListPicksAFamilyAndSelectsItsHead)
{
    const int picked = family;
    const FormRegistry::Factory previous =
        FormRegistry::RegisterForm(QStringLiteral("frmVCFamilySearch"), [picked]() -> QWidget* {
            auto* dialog = new QDialog;
            // The zero timer fires once the dialog runs its event loop, which lets it answer while
            // the key press is still being handled. The property must be set before accept, since
            // the form reads it once the dialog has closed.
            QTimer::singleShot(0, dialog, [dialog, picked] {
                dialog->setProperty("SelectedFamilyID", picked);
                dialog->accept();
            });
            return dialog;
        });
    QTest::keyClick(Control<QComboBox>("cmbMember"), Qt::Key_F4);
    FormRegistry::RegisterForm(QStringLiteral("frmVCFamilySearch"), previous);
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentText(), "T001 - FAMILY T001");
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentText(), "FATHER ()");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

TEST_F(ZakatFormTest, RefusalsSaveNothing)
{
    // Four clicks give four refusals in this order: no family, year 0, a save without a loaded
    // family, and a payment without a loaded record.
    Click("cmdLoad");
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    Type("txtHijriYear", QStringLiteral("0"));
    Click("cmdLoad");
    Click("cmdSaveDetail");
    Click("cmdMarkPaid");
    EXPECT_EQ(msgs.texts, (QStringList{"Select a family.", "Enter valid Hijri year.", "Load a family first.",
                                       "Load a zakat record first."}));
    LoadFamily(QStringLiteral("T001"), QStringLiteral("1447"));
    msgs.Clear();
    // The family is loaded but no member is chosen, so this refusal names the member.
    Click("cmdSaveDetail");
    // Another family chosen without Load: its members must not enter this assessment.
    Choose("cmbFamily", QStringLiteral("T002 - FAMILY T002"));
    // The save compares the chosen family with the loaded one and answers a mismatch as if nothing
    // were loaded.
    SaveMember(QStringLiteral("NEIGHBOUR ()"), QStringLiteral("5000"));
    EXPECT_EQ(msgs.texts, (QStringList{"Select a member.", "Load a family first."}));
    EXPECT_EQ(Lines(), 0);
}

// A year far from today, or one typed with letters, loads nothing and stores nothing.
TEST_F(ZakatFormTest, AYearThatCannotBeIsRefusedInWords)
{
    // The accepted range moves with today's year: in 1447 it would be 1437 to 1448, and current +
    // 12 would be 1459. The tests that load 1447 therefore need a current Hijri year from 1446 to
    // 1457.
    const int current = mdlVCZakat::GetHijriYear(QDate::currentDate().year());
    const QString range = QStringLiteral(" is not a year near today: zakat is assessed for the years %1 to %2 (this "
                                         "year is %3).")
                              .arg(current - 10)
                              .arg(current + 1)
                              .arg(current);
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    for (const QString& year : {QStringLiteral("99999"), QString::number(current + 12)}) {
        Type("txtHijriYear", year);
        Click("cmdLoad");
    }
    Control<QLineEdit>("txtHijriYear")->setText(QStringLiteral("14a8")); // pasted past the key filter
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, (QStringList{"Hijri year 99999" + range, "Hijri year " + QString::number(current + 12) + range,
                                       QStringLiteral("Hijri year \"14a8\" is not a year: type it in digits, as %1.")
                                           .arg(current)}));
    EXPECT_EQ(Label("lblStatus"), "Status: -");
    // A successful load stores a header even before any line is saved, so the count of zero shows
    // that the refusal came before that step.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"), 0);
}

TEST_F(ZakatFormTest, TheWorksheetAddsLinesAndShowsTheFamilysDue)
{
    LoadFamily(QStringLiteral("T001"), QStringLiteral("1447"));
    EXPECT_EQ(Summary(), "Nisab: 153,090.00\nTotal Zakatable: 0.00\nZakat Due (2.5%): 0.00\n"
                         "Status: DRAFT  |  BELOW NISAB - No zakat liability");
    SaveMember(QStringLiteral("FATHER ()"), QStringLiteral("120,000")); // separators are read
    EXPECT_EQ(msgs.texts, QStringList{"Saved."});
    // A save empties the entry fields. The next SaveMember relies on this, as it types only the
    // cash amount.
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtCashOnHand")->text(), "0.00");
    // The family total is now 150,000, still 3,090 short of the nisab, so the status stays a
    // draft.
    SaveMember(QStringLiteral("MOTHER ()"), QStringLiteral("30000"));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"FATHER", "MOTHER"}));
    EXPECT_EQ(ColumnTexts(1), (QStringList{"120,000.00", "30,000.00"}));
    EXPECT_EQ(Label("lblStatus"), "Status: DRAFT  |  BELOW NISAB - No zakat liability");

    // A double click takes the line in; the next save changes it.
    emit List()->itemDoubleClicked(Row(QStringLiteral("MOTHER"), 0), 0);
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentText(), "MOTHER ()");
    // The line comes back without thousands separators, unlike the list, which shows 30,000.00.
    EXPECT_EQ(Control<QLineEdit>("txtCashOnHand")->text(), "30000.00");
    EXPECT_EQ(Control<QLineEdit>("txtGoldGrams")->text(), "0.000");
    Type("txtCashInBank", QStringLiteral("10000"));
    // The shortcut is sent from inside an amount box, where a user would be typing when saving
    // with Ctrl+S.
    Control<QLineEdit>("txtCashInBank")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtCashInBank"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ColumnTexts(1), (QStringList{"120,000.00", "40,000.00"}));
    // 120,000 + 30,000 + 10,000 = 160,000, which passes the nisab, and 2.5% of it is 4,000.
    EXPECT_EQ(Summary(), "Nisab: 153,090.00\nTotal Zakatable: 160,000.00\nZakat Due (2.5%): 4,000.00\n"
                         "Status: COMPUTED");

    // F5 loads the same assessment again.
    QTest::keyClick(Control<QLineEdit>("txtHijriYear"), Qt::Key_F5);
    // Two lines and one header show that the edit replaced MOTHER's line and that loading again
    // reused the stored assessment.
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"), 1);
    EXPECT_EQ(ColumnTexts(0).size(), 2);
}

TEST_F(ZakatFormTest, AWorksheetWithoutRatesSaysSoAndHowToSetThem)
{
    // The form is already open here, so the rate must be read when the worksheet is worked on, not
    // once at opening.
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("0"));
    LoadFamily(QStringLiteral("T001"), QStringLiteral("1447"));
    SaveMember(QStringLiteral("FATHER ()"), QStringLiteral("220000"));
    // The lines are still summed without a nisab; only the due is withheld, with the reason in the
    // status.
    EXPECT_EQ(Summary(), "Nisab: not set\nTotal Zakatable: 220,000.00\nZakat Due (2.5%): none without a nisab\n"
                         "Status: DRAFT  |  NO NISAB - the silver rate per gram (or a manual nisab) is not set. "
                         "Setting the zakat rates (Zakat Rates on this screen) needs the right VCZAKAT_RATES, which no "
                         "role holds yet.");
    EXPECT_TRUE(Control<QPushButton>("cmdRates")->isHidden()) << "offered only to whoever may set them";
    // The rate set, the next look at the worksheet has its due.
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("250"));
    // Loading again computes the stored line with the new rate: 2.5% of 220,000 is 5,500.
    Click("cmdLoad");
    EXPECT_EQ(Label("lblZakatDue"), "Zakat Due (2.5%): 5,500.00");
}

TEST_F(ZakatFormTest, MarkAsPaidRecordsUpToTheUnpaidAmount)
{
    LoadFamily(QStringLiteral("T001"), QStringLiteral("1447"));
    // The assessment has no lines yet, so its due is zero and no amount is asked for.
    Click("cmdMarkPaid");
    EXPECT_EQ(msgs.texts, QStringList{"No zakat amount due (family wealth below Nisab)."});
    SaveMember(QStringLiteral("FATHER ()"), QStringLiteral("160000"));
    msgs.Clear();
    // One answer is used per click. The due is 4,000.00, so 5000 is refused, 1,500 is recorded and
    // the blank one ends without a message.
    msgs.inputs = {QStringLiteral("5000"), QStringLiteral("1,500"), QStringLiteral("   ")};
    Click("cmdMarkPaid"); // above the due
    Click("cmdMarkPaid");
    Click("cmdMarkPaid"); // blank: nothing
    EXPECT_EQ(msgs.texts,
              (QStringList{"Paid amount must be between 0 and 4,000.00",
                           "Zakat marked as paid on the assessment. No receipt or ledger entry was made."}));
    EXPECT_EQ(Label("lblStatus"), "Status: PAID  |  Paid: 1,500.00");
    // The proposed answer is the rest, typed back whole.
    QStringList asked;
    // Replaces the scripted answers to see the prompt itself, and accepts the proposed amount
    // unchanged.
    const InputBoxHandler previous = SetInputBoxHandler(
        [&asked](const QString& prompt, const QString& title, const QString& proposed, bool* accepted) {
            asked << title + QStringLiteral(": ") + prompt + QStringLiteral(" ") + proposed;
            if (accepted)
                *accepted = true;
            return proposed;
        });
    Click("cmdMarkPaid");
    // The handler refers to the local list by reference, so it must be removed before the test
    // returns.
    SetInputBoxHandler(previous);
    // 4,000 less the 1,500 already paid leaves 2,500. The prompt shows it with a separator, the
    // proposed answer without.
    EXPECT_EQ(asked, QStringList{"Mark Zakat Paid: Amount the family has paid (max 2,500.00). This marks the "
                                 "assessment only: no receipt or ledger entry is made. 2500.00"});
    // Payments add up: 1,500 + 2,500 = 4,000.
    EXPECT_EQ(Label("lblStatus"), "Status: PAID  |  Paid: 4,000.00");
    msgs.Clear();

    // With only the view right left, the open form stays usable for reading, and each changing
    // button checks its own right when clicked.
    RevokeAll();
    Grant({mdlVCZakat::kViewKey});
    Click("cmdMarkPaid");
    Click("cmdRecompute");
    SaveMember(QStringLiteral("MOTHER ()"), QStringLiteral("1"));
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Mark VC Zakat as Paid\" (VCZAKAT_PAID). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Compute VC Zakat\" (VCZAKAT_CALC). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Compute VC Zakat\" (VCZAKAT_CALC). "
                                       "No role holds it yet."}));
    // FATHER's line is still the only one, so the refused save for MOTHER stored nothing.
    EXPECT_EQ(Lines(), 1);
}

} // namespace zakat_form_test
