/*
 * Drives the area and street screens from their menu rows and checks the messages, the lists and
 * the stored rows. SetUp grants the view, add, edit and manage keys of both screens, and single
 * tests take rights away again. Areas, streets, families and officers are inserted before the
 * screen that shows them is opened. Answers to confirm boxes are queued in msgs ahead of the click
 * that asks.
 */
#include "ScreenChecks.h"
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class VCAreaScreenTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({QStringLiteral("VCAREA_VIEW"), QStringLiteral("VCAREA_ADD"), QStringLiteral("VCAREA_EDIT"),
               QStringLiteral("VCAREA_MANAGE"), QStringLiteral("VCSTREET_VIEW"), QStringLiteral("VCSTREET_ADD"),
               QStringLiteral("VCSTREET_EDIT"), QStringLiteral("VCSTREET_MANAGE")});
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
};

} // namespace

TEST_F(VCAreaScreenTest, BothScreensOpenFromTheirMenuRowsTidily)
{
    struct Case {
        const char* menu;
        const char* form;
        const char* caption;
    } cases[] = {{"VC_AREA", "frmVCArea", "VILLAGE CARE - AREAS"}, {"VC_STREET", "frmVCStreet", "VILLAGE CARE - STREETS"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenMenuRow(c.menu)) << c.menu;
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), QString::fromLatin1(c.caption));
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        // The form is deleted so that the next case checks a newly opened screen.
        delete form.data();
    }
    RevokeAll();
    // Either outcome passes: the menu row fails to open, or no form is visible. The test of form
    // before isVisible keeps a null form from being used.
    EXPECT_FALSE(OpenMenuRow("VC_AREA") && form && form->isVisible());
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Access Denied."));
}

TEST_F(VCAreaScreenTest, SavingTestsTheAddOrEditKeyAndKeepsRefusedInput)
{
    const int north = AddArea(QStringLiteral("NORTH"));
    ASSERT_TRUE(OpenMenuRow("VC_AREA"));
    // Sent as single key presses to the focused box, so the screen's own handling of typing takes
    // part: the area name turns to upper case as typed, the remarks stay as they are.
    const std::pair<const char*, QString> typed[] = {{"txtAreaName", QStringLiteral("east")},
                                                     {"txtRemarks", QStringLiteral("quiet")}};
    for (const auto& [box, text] : typed) {
        Control<QLineEdit>(box)->setFocus();
        QTest::keyClicks(Control<QLineEdit>(box), text);
    }
    EXPECT_EQ(Text("txtAreaName"), QStringLiteral("EAST"));
    EXPECT_EQ(Text("txtRemarks"), QStringLiteral("quiet"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(ColumnTexts(1), (QStringList{QStringLiteral("EAST"), QStringLiteral("NORTH")}));
    // A successful save empties the editor, which is what the next click on Save relies on.
    EXPECT_EQ(Text("txtAreaName"), QString());

    // A second SAVE of the emptied editor is refused by the service; a duplicate keeps the input.
    msgs.Clear();
    Click("cmdSave");
    Type("txtAreaName", QStringLiteral("NORTH"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Area name is required."),
                                       QStringLiteral("An area with this name already exists.")}));
    EXPECT_EQ(Text("txtAreaName"), QStringLiteral("NORTH"));

    // After a chosen row, NEW makes the next SAVE an addition, which needs the add key.
    ClickRow(QStringLiteral("NORTH"));
    Click("cmdNew");
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'VCAREA_ADD'");
    // The rights are loaded again after the row is deleted, so that the open screen works with the
    // loss of the add key.
    mdlPermission::LoadActionPermissions(gRoleID);
    Type("txtAreaName", QStringLiteral("WEST"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"VC Area Add\" (VCAREA_ADD). "
                                      "No role holds it yet."});
    // Picking a row turns the save into an edit. The edit key is still held, so this one succeeds
    // where the addition was refused.
    ClickRow(QStringLiteral("NORTH"));
    Type("txtAreaCode", QStringLiteral("N1"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", north, "AreaCode"), QStringLiteral("N1"));
}

TEST_F(VCAreaScreenTest, AStoredOfficerOrAreaOutOfTheListsIsStillShown)
{
    // The officer is made inactive but stays stored on the area, so the combo box has to show
    // someone who is no longer on offer.
    const int retired = AddUser(QStringLiteral("RETIRED"), role);
    Exec("UPDATE tbl_User SET FullName = 'OLD OFFICER', IsActive = 0 WHERE UserID = ?", {retired});
    const int north = AddArea(QStringLiteral("NORTH"));
    Exec("UPDATE tbl_VC_Area SET OfficerUserID = ? WHERE AreaID = ?", {retired, north});
    ASSERT_TRUE(OpenMenuRow("VC_AREA"));
    ClickRow(QStringLiteral("NORTH"));
    EXPECT_EQ(Control<QComboBox>("cmbOfficer")->currentText(), QStringLiteral("OLD OFFICER"));
    // Saving without touching the officer must keep the stored ID. Had the box fallen back to
    // another entry, this save would overwrite it.
    Click("cmdSave");
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", north, "OfficerUserID").toInt(), retired);
    delete form.data();

    // GONE stands for an area that the lists leave out, while a street still belongs to it.
    const int gone = AddArea(QStringLiteral("GONE"), 0, false);
    AddStreet(north, QStringLiteral("LANE"));
    const int kept = AddStreet(gone, QStringLiteral("OLD LANE"));
    ASSERT_TRUE(OpenMenuRow("VC_STREET"));
    ClickRow(QStringLiteral("OLD LANE"), 2);
    EXPECT_EQ(Control<QComboBox>("cmbArea")->currentText(), QStringLiteral("GONE"));
    // The filter on NORTH hides the street of GONE, and (All Areas) must bring it back, so both
    // streets are listed again.
    Choose("cmbAreaFilter", QStringLiteral("NORTH"));
    EXPECT_EQ(ColumnTexts(2), QStringList{QStringLiteral("LANE")});
    Choose("cmbAreaFilter", QStringLiteral("(All Areas)"));
    EXPECT_EQ(ColumnTexts(2).size(), 2);
    // Showing and filtering the street must not have moved it to another area.
    EXPECT_EQ(Field("tbl_VC_Street", "StreetID", kept, "AreaID").toInt(), gone);
}

TEST_F(VCAreaScreenTest, DeleteAsksFirstAndShowsTheRefusal)
{
    const int north = AddArea(QStringLiteral("NORTH"));
    // One family registered under NORTH is enough to block the delete, and the refusal gives that
    // number.
    AddFamily(QStringLiteral("T1"), north);
    ASSERT_TRUE(OpenMenuRow("VC_AREA"));
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select an area first.")});
    ClickRow(QStringLiteral("NORTH"));
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdDelete");
    // The question comes first and the refusal second: the family count is reported only after the
    // user has said Yes.
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[0], QStringLiteral("Delete area 'NORTH'?\n(Soft delete - can be reactivated later)"));
    EXPECT_EQ(msgs.requests[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(msgs.texts[1], QStringLiteral("Cannot delete this area - 1 families are still registered under it."));
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("NORTH")});

    // A cancelled family no longer counts against the area, so the same delete now goes through.
    // NORTH is still picked after the refusal and needs no new click.
    Exec("UPDATE tbl_VC_Family SET IsCancelled = 1");
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts.value(1), QStringLiteral("Deleted."));
    // The delete is a soft one, but the area must still leave the list at once.
    EXPECT_TRUE(ColumnTexts(1).isEmpty());
}
