/*
 * Tests the recording and removal of life events, together with what an event changes in other
 * tables. The fixture sets up a couple in one family, with the husband as its head, because a
 * death then has to touch three places: the member, the spouse and the family. Entry goes through
 * the form's controls, and the results are read from the event list and from the database.
 * Removing the event must put the member and the head back, and a refused save must change neither
 * the data nor the entry.
 */
#include "VCScreenFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace life_event_form_test {

class LifeEventFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({QStringLiteral("VCLIFEEVENT_RECORD")});
        family = AddFamily(QStringLiteral("T01"), north);
        husband = AddMember(family, QStringLiteral("KAMAL"), {}, true);
        wife = AddMember(family, QStringLiteral("AMALI"));
        // The wife's gender matters later: her husband's death must turn her marital status into
        // WIDOW.
        Exec("UPDATE tbl_VC_Member SET Gender = 'F' WHERE MemberID = ?", {wife});
        // The link is set on the husband's row alone, so the widow is found through the member who
        // died.
        Exec("UPDATE tbl_VC_Member SET SpouseMemberID = ? WHERE MemberID = ?", {wife, husband});
        listName = "lvEvents";
        ASSERT_NE(OpenMenuRow("VC_LIFEEVENT"), nullptr);
        msgs.Clear();
    }
    // Builds the exact text of an entry in the member box. The ID keeps two members of the same
    // name apart, and Choose needs the whole text.
    QString Member(const QString& name, int id) const { return QStringLiteral("%1 - FAMILY T01 [ID:%2]").arg(name).arg(id); }
    // The box for the related member leaves out the family name.
    QString Related(const QString& name, int id) const { return QStringLiteral("%1 [ID:%2]").arg(name).arg(id); }
    int family = 0;
    int husband = 0;
    int wife = 0;
};

TEST_F(LifeEventFormTest, OpensFromItsMenuRowWithEmptyChoices)
{
    EXPECT_EQ(form->objectName(), "frmVCLifeEvent");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "LIFE EVENTS");
    EXPECT_EQ(Control<QComboBox>("cmbEventType")->count(), 5);
    EXPECT_EQ(Control<QComboBox>("cmbEventType")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentIndex(), -1);
    // Sorted by name: AMALI comes before KAMAL although she was added after him.
    EXPECT_EQ(Control<QComboBox>("cmbMember")->itemText(0), Member(QStringLiteral("AMALI"), wife));
    EXPECT_EQ(Control<QComboBox>("cmbRelatedMember")->currentText(), "(None)");
    EXPECT_EQ(Control<QComboBox>("cmbRelatedMember")->itemText(1), Related(QStringLiteral("AMALI"), wife));
    EXPECT_EQ(Control<QDateEdit>("dtEventDate")->date(), QDate::currentDate());
    ExpectTidyLayout(form);

    // The event type is asked for before the member, one message for each click.
    Click("cmdSave");
    Choose("cmbEventType", QStringLiteral("DEATH"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, (QStringList{"Please pick event type.", "Please pick a member."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_LifeEvent"), 0);
}

TEST_F(LifeEventFormTest, ADeathIsRecordedWithItsEffectsAndTheEntryClears)
{
    Choose("cmbEventType", QStringLiteral("DEATH"));
    Choose("cmbMember", Member(QStringLiteral("KAMAL"), husband));
    // A fixed day, so the date in the list can be told from today, to which the box returns after
    // saving.
    Control<QDateEdit>("dtEventDate")->setDate(QDate(2026, 3, 1));
    Type("txtPlace", QStringLiteral("HOME"));
    Type("txtCause", QStringLiteral("ILLNESS"));
    Control<QCheckBox>("chkPrivate")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Life event recorded successfully."});
    // The death makes the member inactive, the spouse a widow, and leaves the family without a
    // head.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", husband, "IsActive"), "0");
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", wife, "MaritalStatus"), "WIDOW");
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "HeadMemberID"), "<null>");

    // The event type stays chosen, while the member, date, place and private mark go back to their
    // starting state.
    EXPECT_EQ(Control<QComboBox>("cmbEventType")->currentText(), "DEATH");
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbRelatedMember")->currentText(), "(None)");
    EXPECT_EQ(Control<QDateEdit>("dtEventDate")->date(), QDate::currentDate());
    EXPECT_EQ(Control<QLineEdit>("txtPlace")->text(), "");
    EXPECT_FALSE(Control<QCheckBox>("chkPrivate")->isChecked());
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(ColumnTexts(2), QStringList{"KAMAL"});
    EXPECT_EQ(ColumnTexts(3), QStringList{"2026-03-01"});
    // A private event shows this mark in the list in place of the text that was typed.
    EXPECT_EQ(ColumnTexts(5), QStringList{"(Private)"});
    EXPECT_EQ(ColumnTexts(6), QStringList{"Yes"});

    // Removed as a mistake: asked why, the head back and a member to choose again.
    msgs.Clear();
    // Nothing is selected after the save. The selection is asked for even though the right to
    // correct is not yet held.
    Click("cmdRemove");
    EXPECT_EQ(msgs.texts, QStringList{"Select an event in the list first."});
    List()->setCurrentItem(List()->topLevelItem(0));
    msgs.Clear();
    Grant({QStringLiteral("VCLIFEEVENT_RECORD"), QStringLiteral("VCLIFEEVENT_CORRECT")});
    // The reason is typed into an input box, so it is queued before the click.
    msgs.inputs = {QStringLiteral("wrong member")};
    Click("cmdRemove");
    EXPECT_EQ(msgs.prompts, QStringList{"Why is this DEATH of KAMAL removed?"});
    EXPECT_EQ(msgs.texts, QStringList{"Life event removed."});
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    // Removal undoes the effects: KAMAL is active, head of the family and back in the member box
    // behind AMALI.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", husband, "IsActive"), "1");
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "HeadMemberID"), QString::number(husband));
    EXPECT_EQ(Control<QComboBox>("cmbMember")->itemText(1), Member(QStringLiteral("KAMAL"), husband));
}

TEST_F(LifeEventFormTest, ARefusedSaveKeepsWhatWasTyped)
{
    // Two refusals in a row with different causes: first the member is chosen as her own spouse,
    // then the place is too long.
    Choose("cmbEventType", QStringLiteral("MARRIAGE"));
    Choose("cmbMember", Member(QStringLiteral("AMALI"), wife));
    Choose("cmbRelatedMember", Related(QStringLiteral("AMALI"), wife));
    Type("txtWitnesses", QStringLiteral("A, B"));
    Click("cmdSave");
    Choose("cmbRelatedMember", QStringLiteral("(None)"));
    // One character over the limit of 300.
    Type("txtPlace", QString(301, u'P'));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, (QStringList{"A member cannot be married to itself.",
                                       "cmdSave_Click Error: EventPlace is longer than 300 characters"}));
    EXPECT_EQ(Control<QLineEdit>("txtWitnesses")->text(), "A, B");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_LifeEvent"), 0);
    // Neither attempt left a part behind: there is no event row and the marital status is
    // untouched.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", wife, "MaritalStatus"), "<null>");
}

} // namespace life_event_form_test
