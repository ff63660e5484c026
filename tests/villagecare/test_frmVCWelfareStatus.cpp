/*
 * Checks the welfare status screen: which members it offers, what a load shows, and that a save
 * touches the member loaded and the flags changed since then. The fixture stores two active
 * members of one family, an inactive one and one of another tenant, then opens the screen. Flags
 * are compared as strings of eight digits, read once from the check boxes and once from the
 * database, so both must use the same order. The age rule is tested apart, with no screen or
 * stored data, because the day is passed in.
 */
#include "VCScreenFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCMember.h"
#include "villagecare/mdlVCWelfare.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace welfare_form_test {

// The order must match mdlVCWelfare::FlagColumns(), which Stored reads by. An orphan alone is
// "00100000", the third digit.
const char* const kBoxes[] = {"chkWidow",   "chkWidower", "chkOrphan",     "chkDisabled",
                              "chkElderly", "chkChronic", "chkSoleEarner", "chkBelowPoverty"};

class WelfareFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({QStringLiteral("VCWELFARE_MANAGE")});
        family = AddFamily(QStringLiteral("T01"), north);
        head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
        widow = AddMember(family, QStringLiteral("AMALI"));
        Exec("UPDATE tbl_VC_Member SET DOB = '1980-02-29', MaritalStatus = 'MARRIED', IsOrphan = 1 WHERE MemberID = ?",
             {widow});
        // The inactive member and the other tenant's member must not turn up in the member box.
        AddMember(family, QStringLiteral("REMOVED"), {}, false, false);
        AddMember(AddFamily(QStringLiteral("X01"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant),
                  QStringLiteral("FOREIGN"));
        ASSERT_NE(OpenMenuRow("VC_WELFARE"), nullptr);
        msgs.Clear();
    }
    QString Entry(const QString& name, int id) const { return QStringLiteral("%1 - FAMILY T01 [ID:%2]").arg(name).arg(id); }
    QStringList Labels() const
    {
        return {Control<QLabel>("lblBirthInfo")->text(), Control<QLabel>("lblAgeInfo")->text(),
                Control<QLabel>("lblStatusInfo")->text()};
    }
    QString Ticked() const
    {
        QString flags;
        for (const char* box : kBoxes)
            flags += Control<QCheckBox>(box)->isChecked() ? u'1' : u'0';
        return flags;
    }
    // The member's stored flags in the order of the boxes.
    static QString Stored(int member)
    {
        auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_VC_Member WHERE MemberID = ?")
                                  .arg(mdlVCWelfare::FlagColumns().join(QStringLiteral(", "))),
                              {member});
        QString flags;
        // With no result or no row the string stays empty, which cannot equal an eight-digit
        // expectation, so a missing member is not mistaken for one without flags. A null flag
        // reads as 0.
        for (int i = 0; rs && !rs->Eof() && i < rs->FieldCount(); ++i)
            flags += rs->Value(i).toInt() != 0 ? u'1' : u'0';
        return flags;
    }
    void Load(const QString& name, int id) const
    {
        Choose("cmbMember", Entry(name, id));
        Click("cmdLoad");
    }
    int family = 0;
    int head = 0;
    int widow = 0;
};

TEST_F(WelfareFormTest, OpensFromItsMenuRowWithTheTenantsActiveMembers)
{
    EXPECT_EQ(form->objectName(), "frmVCWelfareStatus");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "WELFARE STATUS");
    auto* members = Control<QComboBox>("cmbMember");
    QStringList entries;
    for (int i = 0; i < members->count(); ++i)
        entries << members->itemText(i);
    // KAMAL was added first but AMALI is listed first, so the box does not follow the order of
    // entry.
    EXPECT_EQ(entries, (QStringList{Entry(QStringLiteral("AMALI"), widow), Entry(QStringLiteral("KAMAL"), head)}));
    EXPECT_EQ(members->currentIndex(), -1);
    EXPECT_EQ(Labels(), (QStringList{"", "", ""}));
    ExpectTidyLayout(form);

    Click("cmdSave");
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, (QStringList{"Please load a member first.", "Please pick a member."}));
}

TEST_F(WelfareFormTest, LoadShowsBirthAgeStatusAndTheStoredFlags)
{
    Load(QStringLiteral("AMALI"), widow);
    EXPECT_EQ(Labels().at(0), "DOB: 1980-02-29");
    // Worked out for the current day, so the expected text does not go stale as years pass.
    EXPECT_EQ(Labels().at(1), QStringLiteral("Age: %1 years").arg(mdlVCMember::CalculateAge(QDate(1980, 2, 29))));
    EXPECT_EQ(Labels().at(2), "Marital Status: MARRIED");
    EXPECT_EQ(Ticked(), "00100000");
    // The second load has to wipe what the first left: the orphan tick goes, and with no birth
    // date the age is blank.
    Load(QStringLiteral("KAMAL"), head);
    EXPECT_EQ(Labels(), (QStringList{"DOB: not set", "", "Marital Status: (not set)"}));
    EXPECT_EQ(Ticked(), "00000000");
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST(VCWelfareAge, CompletedYearsAroundTheTwentyNinthOfFebruary)
{
    // Born on 29 February 2000. In 2025, which has no such day, the 25th year completes on 1 March
    // and not on 28 February. In the leap year 2024 the 24th completes on the 29th itself.
    const struct {
        QDate today;
        const char* age;
    } cases[] = {
        {QDate(2025, 2, 28), "Age: 24 years"}, {QDate(2025, 3, 1), "Age: 25 years"},
        {QDate(2024, 2, 28), "Age: 23 years"}, {QDate(2024, 2, 29), "Age: 24 years"},
    };
    mdlVCWelfare::Status status;
    status.dob = QDate(2000, 2, 29);
    for (const auto& c : cases)
        EXPECT_EQ(mdlVCWelfare::DescribeStatus(status, c.today).age, QString::fromLatin1(c.age)) << c.today.toString().toStdString();
}

TEST_F(WelfareFormTest, SaveWritesOnlyTheFlagsChangedSinceLoad)
{
    Load(QStringLiteral("AMALI"), widow);
    // Loaded as 00100000, then disabled is ticked and orphan unticked. Together with the widow
    // flag set directly in the database, the save must end at 10010000. Writing all eight boxes
    // would wipe the widow flag.
    Control<QCheckBox>("chkDisabled")->setChecked(true);
    Control<QCheckBox>("chkOrphan")->setChecked(false);
    // Meanwhile a recorded death makes her a widow.
    Exec("UPDATE tbl_VC_Member SET IsWidow = 1 WHERE MemberID = ?", {widow});
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Welfare tags saved."});
    EXPECT_EQ(Stored(widow), "10010000");
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", widow, "MaritalStatus"), "MARRIED");

    // Clearing empties the boxes and stores nothing until the next save. That save compares with
    // the flags as last saved, so the disabled flag goes back to 0.
    Click("cmdClear");
    EXPECT_EQ(Stored(widow), "10010000");
    Click("cmdSave");
    EXPECT_EQ(Stored(widow), "10000000"); // the widow flag was never shown, so it stays
}

TEST_F(WelfareFormTest, AnotherMemberOrAGoneOneIsNotSavedTo)
{
    Load(QStringLiteral("AMALI"), widow);
    // Picking another member without loading ends the earlier load, so ticks meant for one cannot
    // be saved to the other.
    Choose("cmbMember", Entry(QStringLiteral("KAMAL"), head));
    Control<QCheckBox>("chkSoleEarner")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Please load a member first."});

    msgs.Clear();
    Click("cmdLoad");
    Control<QCheckBox>("chkSoleEarner")->setChecked(true);
    // Moves the loaded member into a family of the other tenant. The save must look the member up
    // again and refuse, leaving the flags as they were.
    Exec("UPDATE tbl_VC_Member SET FamilyID = (SELECT MIN(FamilyID) FROM tbl_VC_Family WHERE TenantID = ?) WHERE MemberID = ?",
         {otherTenant, head});
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Member not found."});
    EXPECT_EQ(Stored(head), "00000000");
}

TEST_F(WelfareFormTest, F4PicksAFamilyAndSelectsItsHeadOrFirstActiveMember)
{
    int picked = family;
    const FormRegistry::Factory previous =
        FormRegistry::RegisterForm(QStringLiteral("frmVCFamilySearch"), [&picked]() -> QWidget* {
            auto* dialog = new QDialog;
            // Fires once an event loop runs, so the dialog is accepted after it has been shown and
            // not while it is still being built. The property is set before accept, ready for the
            // caller to read.
            QTimer::singleShot(0, dialog, [dialog, picked] {
                dialog->setProperty("SelectedFamilyID", picked);
                dialog->accept();
            });
            return dialog;
        });
    QTest::keyClick(Control<QComboBox>("cmbMember"), Qt::Key_F4);
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentText(), Entry(QStringLiteral("KAMAL"), head));
    // With the head inactive, the same family now leads to its first active member. The selection
    // is emptied first so that the second F4 has to set it.
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {head});
    Control<QComboBox>("cmbMember")->setCurrentIndex(-1);
    QTest::keyClick(Control<QComboBox>("cmbMember"), Qt::Key_F4);
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentText(), Entry(QStringLiteral("AMALI"), widow));
    FormRegistry::RegisterForm(QStringLiteral("frmVCFamilySearch"), previous);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

} // namespace welfare_form_test
