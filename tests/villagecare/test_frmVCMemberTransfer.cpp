/*
 * Checks moving a member between families on the transfer screen, which opens from the menu
 * without a member or from the family form with one. SetUp stores families T-1 and T-2 with SUNIL
 * as head of T-1. OpenFromFamily goes through the family form and then points form at the transfer
 * screen that took its place. Labels and messages show what the user is told, while Field reads
 * the stored rows to prove whether a transfer took effect.
 */
#include "VCScreenFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class VCTransferScreenTest : public VCScreenTest {
protected:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        source = AddFamily(QStringLiteral("T-1"), north);
        target = AddFamily(QStringLiteral("T-2"), north);
        member = AddMember(source, QStringLiteral("SUNIL"), {}, true);
        listName = "lvwHistory";
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    QStringList Destinations() const
    {
        QStringList items;
        auto* combo = Control<QComboBox>("cmbDestFamily");
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // The transfer form reached as the family form's TRANSFER button reaches it.
    void OpenFromFamily()
    {
        ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
        // invokeMethod finds LoadByID by its name at run time, so the test can call it without
        // including the form's header.
        QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, source));
        auto* grid = Control<QTableWidget>("grdMembers");
        // The transfer starts from the current grid row, so SUNIL in row 0 is made current before
        // the click.
        grid->setCurrentCell(0, 2);
        Click("cmdMemberTransfer");
        // The transfer form has replaced the family form in the workspace. Without this line, the
        // control helpers would still address the old form.
        form = gWorkspaceForm.data();
        ASSERT_EQ(form->objectName(), QStringLiteral("frmVCMemberTransfer"));
        msgs.Clear();
    }
    int source = 0;
    int target = 0;
    int member = 0;
};

} // namespace

TEST_F(VCTransferScreenTest, FromTheMenuNoMemberIsLoadedAndOnlyEligibleFamiliesAreOffered)
{
    // T-3 is suspended and still offered, while the migrated T-4, the specially flagged T-5 and
    // the other tenant's T-6 are left out. With no member loaded there is no source family to
    // exclude, so T-1 is listed as well.
    const int suspended = AddFamily(QStringLiteral("T-3"), north);
    const int migrated = AddFamily(QStringLiteral("T-4"), north);
    Exec("UPDATE tbl_VC_Family SET Status = 'SUSPENDED' WHERE FamilyID = ?", {suspended});
    Exec("UPDATE tbl_VC_Family SET Status = 'MIGRATED_OUT' WHERE FamilyID = ?", {migrated});
    AddFamily(QStringLiteral("T-5"), north, 0, true);
    // T-6 must stay the last family stored: the highest FamilyID is used further down to give a
    // member to the other tenant.
    AddFamily(QStringLiteral("T-6"), AddArea(QStringLiteral("ELSEWHERE"), otherTenant), otherTenant);
    ASSERT_TRUE(OpenMenuRow("VC_TRANSFER"));
    EXPECT_EQ(Label("lblMemberInfo"), QStringLiteral("(no member selected)"));
    EXPECT_EQ(Destinations(), (QStringList{QStringLiteral("T-1 - FAMILY T-1"), QStringLiteral("T-2 - FAMILY T-2"),
                                           QStringLiteral("T-3 - FAMILY T-3")}));
    Type("txtDestSearch", QStringLiteral("T-3"));
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("T-3 - FAMILY T-3")});
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Open this form from a family - select a member first.")});

    // Another tenant's member is not found; 0 changes nothing.
    const int foreign = AddMember(Count("SELECT MAX(FamilyID) FROM tbl_VC_Family"), QStringLiteral("FOREIGN"));
    msgs.Clear();
    QMetaObject::invokeMethod(form, "LoadForMember", Q_ARG(int, 0));
    QMetaObject::invokeMethod(form, "LoadForMember", Q_ARG(int, foreign));
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Member not found.")});
    EXPECT_EQ(Label("lblMemberInfo"), QStringLiteral("(no member selected)"));
}

TEST_F(VCTransferScreenTest, ATransferMovesTheMemberAndShowsItInTheHistory)
{
    OpenFromFamily();
    EXPECT_EQ(Label("lblMemberInfo"), QStringLiteral("Member: SUNIL   (NIC: -   Relation: -   [HEAD])"));
    EXPECT_EQ(Label("lblFromToken"), QStringLiteral("From: T-1   -   FAMILY T-1"));
    EXPECT_EQ(Label("lblFromAddress"), QStringLiteral("Address: MAIN ROAD   |   NORTH"));
    EXPECT_EQ(Label("lblFromMembers"), QStringLiteral("1 active member(s) currently in source family"));
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("T-2 - FAMILY T-2")});

    Type("txtReason", QStringLiteral("   "));
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Please enter a transfer reason.")});
    Type("txtReason", QStringLiteral("MARRIAGE"));
    msgs.Clear();
    // One No is queued for the confirmation, and the member must then still be in T-1.
    msgs.answers = {MsgResult::No};
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Transfer this member to 'T-2 - FAMILY T-2'?\nReason: MARRIAGE")});
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "FamilyID").toInt(), source);

    Control<QDateEdit>("dtpTransferDate")->setDate(QDate(2025, 1, 2));
    msgs.Clear();
    Click("cmdTransfer");
    // The confirmation is at index 0 and the result at 1. value() yields an empty string when the
    // transfer stops early, so the check fails without an out-of-range access.
    EXPECT_EQ(msgs.texts.value(1), QStringLiteral("Transfer complete."));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "FamilyID").toInt(), target);
    // SUNIL was head of T-1, so his move has to clear that family's link to him.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", source, "HeadMemberID"), QStringLiteral("<null>"));
    // The form reloads around the new family: source and destination swap, the reason is emptied
    // and the date returns to today. A further transfer has to enter both again.
    EXPECT_EQ(Label("lblFromToken"), QStringLiteral("From: T-2   -   FAMILY T-2"));
    EXPECT_EQ(Control<QLineEdit>("txtReason")->text(), QString());
    EXPECT_EQ(Control<QDateEdit>("dtpTransferDate")->date(), QDate::currentDate());
    EXPECT_EQ(Destinations(), QStringList{QStringLiteral("T-1 - FAMILY T-1")});
    EXPECT_EQ(ColumnTexts(0), QStringList{QStringLiteral("2025-01-02")});
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("T-1")});
    EXPECT_EQ(ColumnTexts(2), QStringList{QStringLiteral("T-2")});

    // A later transfer dated earlier sorts below; a filter matching nothing leaves no destination.
    Control<QDateEdit>("dtpTransferDate")->setDate(QDate(2024, 6, 1));
    Type("txtReason", QStringLiteral("BACK HOME"));
    Click("cmdTransfer");
    // The history runs by transfer date, newest first: 2025-01-02 stands above 2024-06-01,
    // although the latter was entered second.
    EXPECT_EQ(ColumnTexts(3), (QStringList{QStringLiteral("MARRIAGE"), QStringLiteral("BACK HOME")}));
    Type("txtDestSearch", QStringLiteral("NOTHING LIKE THIS"));
    Type("txtReason", QStringLiteral("AGAIN"));
    msgs.Clear();
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select a destination family.")});

    // No destination is selected at this point either, so getting the access message and not the
    // destination one shows that the right is checked first.
    Deny(QStringLiteral("VCMEMBER_TRANSFER"));
    msgs.Clear();
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Access Denied: This needs the right \"VC Member Transfer\" (VCMEMBER_TRANSFER). No role holds it yet.")});
}

TEST_F(VCTransferScreenTest, CreateNewFamilyReplacesTheFormByAnEmptyFamilyForm)
{
    OpenFromFamily();
    // The queued No keeps the current form. With the queue used up, the second click goes ahead.
    msgs.answers = {MsgResult::No};
    Click("cmdNewFamily");
    EXPECT_EQ(gWorkspaceForm.data(), form.data());
    Click("cmdNewFamily");
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), QStringLiteral("frmVCFamily"));
    EXPECT_EQ(gWorkspaceForm->findChild<QLineEdit*>(QStringLiteral("txtToken"))->text(), QStringLiteral("(auto on save)"));
}
