/*
 * Drives the saving, deleting and screen handling of account groups against the fixture's
 * database. A test grants rights, calls the operation, then compares the return value, the texts
 * gathered in msgs and the rows read back with SQL. Rights, messages and queued answers are shared
 * state of the fixture, so they are reset between steps whose outcome depends on them. The form
 * test starts from an emptied chart, since it compares whole lists.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAccountGroup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace mdlAccountGroup;

namespace {

// Adds two readers that go to the table directly, so a check does not lean on the code under test.
// Groups() counts within the test's tenant, while Column() finds its row by id alone and can
// therefore read a row of another tenant too.
class AccountGroupTest : public LedgerTest {
protected:
    int Groups() const { return Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant}); }
    QString Column(int id, const char* column) const
    {
        // A placeholder can bind a value but not a column name, so the name is spliced into the
        // text and has to be a literal from the test. The id stays bound. An empty result turns
        // into 0 under toInt(), which the parent checks use.
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_AccountGroup WHERE AccountGroupID = ?")
                              .arg(QString::fromLatin1(column)),
                          {id})
            .toString();
    }
};

} // namespace

TEST_F(AccountGroupTest, SavesNewAndEditedGroupsWithTheirNatureAndAudit)
{
    Grant({"ACCOUNTGROUP_ADD", "ACCOUNTGROUP_EDIT"});
    const int assets = GroupId(QStringLiteral("Assets"));
    // Id 0 asks for an insert. The values after it are name, main type, parent and two flags, the
    // last of which ends up in IsActive.
    ASSERT_TRUE(SaveAccountGroup({0, QStringLiteral("FIXED ASSETS"), QStringLiteral("ASSET"), assets, false, true}));
    const int fixed = GroupId(QStringLiteral("FIXED ASSETS"));
    EXPECT_EQ(Column(fixed, "BranchID").toInt(), branch);
    EXPECT_EQ(Column(fixed, "ParentGroupID").toInt(), assets);
    EXPECT_EQ(Column(fixed, "MainType"), "ASSET");
    EXPECT_EQ(Column(fixed, "GroupType"), "ASSET") << "the statements can classify it";
    // Parent 0 means a top group and is stored as no value rather than as 0. The main type CAPITAL
    // also shows that GroupType is derived and not copied, because it comes out as EQUITY.
    ASSERT_TRUE(SaveAccountGroup({0, QStringLiteral("OWNERS"), QStringLiteral("CAPITAL"), 0, true, true}));
    EXPECT_EQ(Column(GroupId(QStringLiteral("OWNERS")), "GroupType"), "EQUITY");
    EXPECT_TRUE(Column(GroupId(QStringLiteral("OWNERS")), "ParentGroupID").isEmpty());

    // Editing a default group under its own name keeps its type and sets the main type.
    const int income = GroupId(QStringLiteral("Income"));
    // The main type is set against the group's nature on purpose: INCOME becomes EXPENSE in
    // MainType, while GroupType must still read INCOME. A save that derived GroupType again on an
    // edit would fail here.
    ASSERT_TRUE(SaveAccountGroup({income, QStringLiteral("INCOME"), QStringLiteral("EXPENSE"), 0, true, false}));
    EXPECT_EQ(Column(income, "GroupName"), "INCOME");
    EXPECT_EQ(Column(income, "MainType"), "EXPENSE");
    EXPECT_EQ(Column(income, "GroupType"), "INCOME");
    EXPECT_EQ(Column(income, "IsActive").toInt(), 0);
    // The texts pile up over the three saves, so the list proves their order and that no further
    // message or question came up.
    EXPECT_EQ(msgs.texts, (QStringList{"Saved Successfully", "Saved Successfully", "Updated Successfully"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_AccountGroup' AND Action = 'INSERT' "
                    "AND Description = 'Account Group saved | By: BOSS'"),
              2);
    // An edit keeps the row's id, so the old and the new reference in the audit row are the same
    // number.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_AccountGroup' AND Action = 'UPDATE' "
                    "AND OldRefID = ? AND NewRefID = ?",
                    {income, income}),
              1);
}

TEST_F(AccountGroupTest, RefusalsWriteNothing)
{
    const int otherTenant = AddTenant("OTHER");
    // This group serves twice: as a parent out of the tenant's reach, and later as a name that is
    // free here although another tenant uses it.
    const int elsewhere = AddGroup(QStringLiteral("ELSEWHERE"), "ASSET", false, true, otherTenant);
    const int dormant = AddGroup(QStringLiteral("DORMANT"), "ASSET", false, false);
    const int parent = AddGroup(QStringLiteral("PARENT"), "ASSET");
    const int child = AddGroup(QStringLiteral("CHILD"), "ASSET");
    // PARENT now has CHILD below it, so moving PARENT under CHILD would close a loop. The cases
    // try that and the shorter loop of a group under itself.
    Exec("UPDATE tbl_AccountGroup SET ParentGroupID = ? WHERE AccountGroupID = ?", {parent, child});
    // Counted after the setup rows are in, so a later difference can come from the saves alone.
    const int groups = Groups();
    struct Case {
        QStringList rights;
        AccountGroup group;
        QString message;
    };
    // A case holds just the rights needed to reach the check it is about. Together they fix the
    // order: the taken name is found first, then the missing right, and the parent is looked at
    // once both have passed. An inactive group still blocks its name, as DORMANT shows.
    const QList<Case> cases = {
        // The name test comes before the right, so anyone learns that a name is taken.
        {{}, {0, QStringLiteral("DORMANT"), QStringLiteral("ASSET")}, "Account Group already exists"},
        {{},
         {0, QStringLiteral("NEW ONE"), QStringLiteral("ASSET")},
         "Access Denied: This needs the right \"Add Account Group\" (ACCOUNTGROUP_ADD). No role holds it yet."},
        {{"ACCOUNTGROUP_ADD"},
         {parent, QStringLiteral("PARENT"), QStringLiteral("ASSET")},
         "Access Denied: This needs the right \"Edit Account Group\" (ACCOUNTGROUP_EDIT). No role holds it yet."},
        {{"ACCOUNTGROUP_EDIT"},
         {dormant, QStringLiteral("PARENT"), QStringLiteral("ASSET")},
         "Account Group already exists"},
        {{"ACCOUNTGROUP_EDIT"},
         {parent, QStringLiteral("PARENT"), QStringLiteral("ASSET"), parent},
         "A group cannot be placed under itself or one of its sub-groups"},
        {{"ACCOUNTGROUP_EDIT"},
         {parent, QStringLiteral("PARENT"), QStringLiteral("ASSET"), child},
         "A group cannot be placed under itself or one of its sub-groups"},
        {{"ACCOUNTGROUP_ADD"},
         {0, QStringLiteral("ORPHAN"), QStringLiteral("ASSET"), elsewhere},
         "Parent group not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Rights left from the case before would let a denied save through, and old texts would
        // spoil the exact comparison below.
        RevokeAll();
        Grant(c.rights);
        msgs.Clear();
        EXPECT_FALSE(SaveAccountGroup(c.group));
        EXPECT_EQ(msgs.texts, QStringList{c.message});
    }
    EXPECT_EQ(Groups(), groups);
    // The row count cannot reveal an edit that went through. PARENT was the target of both loop
    // cases, so its link must still be empty, which reads as 0.
    EXPECT_EQ(Column(parent, "ParentGroupID").toInt(), 0);

    // The same name in another tenant is free.
    Grant({"ACCOUNTGROUP_ADD"});
    // This save adds a row, so it has to come after the count comparison.
    EXPECT_TRUE(SaveAccountGroup({0, QStringLiteral("ELSEWHERE"), QStringLiteral("ASSET")}));
}

TEST_F(AccountGroupTest, SaveFailureKeepsNoHalfOfIt)
{
    Grant({"ACCOUNTGROUP_ADD"});
    // Taken before the failure is armed, because the counting query would otherwise use up one of
    // the two statements.
    const int groups = Groups();
    // The position counts statements from here on. If the save gains another query ahead of its
    // insert, the number has to move with it, or the test breaks a different step.
    gConn.FailNthStatement(2); // the insert, after the name test
    EXPECT_FALSE(SaveAccountGroup({0, QStringLiteral("BROKEN"), QStringLiteral("ASSET")}));
    EXPECT_EQ(Groups(), groups);
    ASSERT_EQ(msgs.texts.size(), 1);
    // Just the prefix is compared, since the rest is the text of the error itself.
    EXPECT_TRUE(msgs.texts.first().startsWith("SaveAccountGroup Error: "));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_AccountGroup'"), 0);
}

TEST_F(AccountGroupTest, DeletesOnlyUnusedGroupsThatAreNotSystemGroups)
{
    Grant({"ACCOUNTGROUP_DELETE"});
    const int system = AddGroup(QStringLiteral("SYS"), "ASSET", true);
    const int withHead = AddGroup(QStringLiteral("WITH HEAD"), "ASSET");
    AddHead(QStringLiteral("SOME HEAD"), withHead);
    const int parent = AddGroup(QStringLiteral("PARENT"), "ASSET");
    // CHILD is created while the argument list is built, so it exists before the UPDATE gives it
    // its parent.
    Exec("UPDATE tbl_AccountGroup SET ParentGroupID = ? WHERE AccountGroupID = ?",
         {parent, AddGroup(QStringLiteral("CHILD"), "ASSET")});
    const int selfParent = AddGroup(QStringLiteral("SELF"), "ASSET");
    Exec("UPDATE tbl_AccountGroup SET ParentGroupID = ? WHERE AccountGroupID = ?", {selfParent, selfParent});
    const int free = AddGroup(QStringLiteral("FREE"), "ASSET");

    // The three refusals come before the question: they leave one text apiece, and the single
    // queued No is still there for FREE.
    EXPECT_FALSE(DeleteAccountGroup(system));
    EXPECT_FALSE(DeleteAccountGroup(withHead));
    EXPECT_FALSE(DeleteAccountGroup(parent));
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(DeleteAccountGroup(free));
    EXPECT_EQ(msgs.texts,
              (QStringList{"System Group cannot be deleted", "Account Group is in use and cannot be deleted",
                           "Account Group is in use and cannot be deleted", "Delete Account Group?"}));
    msgs.Clear();
    // With no answer queued the question counts as confirmed, so the same call that was declined
    // above now deletes.
    EXPECT_TRUE(DeleteAccountGroup(free));
    EXPECT_TRUE(DeleteAccountGroup(selfParent)) << "its own parent link is no use";
    EXPECT_EQ(msgs.texts,
              (QStringList{"Delete Account Group?", "Deleted Successfully", "Delete Account Group?",
                           "Deleted Successfully"}));
    // GroupId() gives 0 for a name it does not find, which is how a deleted group shows.
    EXPECT_EQ(GroupId(QStringLiteral("FREE")), 0);
    EXPECT_GT(GroupId(QStringLiteral("SYS")), 0);
}

TEST_F(AccountGroupTest, FormListsFiltersSavesAndImports)
{
    // The seeded chart goes first so that the lists below can be compared whole. It also leaves
    // "Assets" missing, which the import checks need.
    Exec("DELETE FROM tbl_AccountGroup WHERE TenantID = ?", {tenant});
    Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ?", {tenant});
    const int top = AddGroup(QStringLiteral("TOP"), "ASSET", true);
    const int old = AddGroup(QStringLiteral("OLD STUFF"), "EXPENSE", false, false);
    Exec("UPDATE tbl_AccountGroup SET ParentGroupID = ? WHERE AccountGroupID = ?", {top, old});
    AddGroup(QStringLiteral("ELSEWHERE"), "ASSET", false, true, AddTenant("OTHER"));

    // Without the view right no form is made: Open() returns null and the denial is the sole text.
    EXPECT_EQ(Open("frmAccountGroup"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Account Group View\" (ACCOUNTGROUP_VIEW). No role holds it yet."});
    Grant({"ACCOUNTGROUP_VIEW", "ACCOUNTGROUP_ADD", "ACCOUNTGROUP_EDIT", "ACCOUNTGROUP_DELETE"});
    ASSERT_TRUE(Open("frmAccountGroup"));
    EXPECT_EQ(form->windowTitle(), " ACCOUNT GROUPS");
    // The list is ordered by name, not by creation, shows inactive groups too and leaves out the
    // other tenant's.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"OLD STUFF", "TOP"}));
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "TOP");
    EXPECT_EQ(List()->topLevelItem(1)->text(4), "YES");
    EXPECT_EQ(List()->topLevelItem(0)->text(5), "INACTIVE");
    Choose("cmbFilter", QStringLiteral("Active"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"TOP"});
    Choose("cmbFilter", QStringLiteral("Inactive"));
    // The search matches inside the name and works together with the filter. "STU" finds OLD
    // STUFF, but "TOP" finds nothing while the filter stays on Inactive, because TOP is active.
    Type("txtSearch", QStringLiteral("STU"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"OLD STUFF"});
    Type("txtSearch", QStringLiteral("TOP"));
    EXPECT_TRUE(ColumnTexts(1).isEmpty());

    // Validation keeps the entry; a save reloads everything and clears it.
    msgs.Clear();
    Click("cmdSave");
    auto* name = Control<QLineEdit>("txtGroup");
    name->setFocus();
    // Real key events are sent in lower case to show that the box turns them into capitals while
    // typing.
    QTest::keyClicks(name, QStringLiteral("bank"));
    EXPECT_EQ(name->text(), "BANK");
    Click("cmdSave");
    // A click reports the first missing entry and stops there, so two clicks give two texts.
    EXPECT_EQ(msgs.texts, (QStringList{"Enter Group Name", "Select Main Type"}));
    Choose("cmbMainType", QStringLiteral("ASSET"));
    Choose("cmbParent", QStringLiteral("TOP"));
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts.last(), "Saved Successfully");
    // Filter and search still stood at Inactive and "TOP" before the save. Three rows in the list
    // mean that the save reset both.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BANK", "OLD STUFF", "TOP"}));
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(Control<QComboBox>("cmbParent")->findText("BANK") >= 0, true) << "the parent box is refilled";

    ClickRow(QStringLiteral("BANK"));
    EXPECT_EQ(name->text(), "BANK");
    EXPECT_EQ(Control<QComboBox>("cmbParent")->currentText(), "TOP");
    EXPECT_EQ(Control<QComboBox>("cmbMainType")->currentText(), "ASSET");
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());
    Control<QCheckBox>("chkSystem")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Updated Successfully");
    EXPECT_EQ(Column(GroupId(QStringLiteral("BANK")), "IsSystem").toInt(), 1);

    msgs.Clear();
    // The update before this cleared the selection, so there is no group to delete and no question
    // is asked.
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Select Account Group"});
    ClickRow(QStringLiteral("OLD STUFF"));
    msgs.answers = {MsgResult::Yes};
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BANK", "TOP"}));

    // The import asks first and needs the add right.
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdImportDefaults");
    EXPECT_EQ(GroupId(QStringLiteral("Assets")), 0);
    RevokeAll();
    Grant({"ACCOUNTGROUP_VIEW"});
    // The unanswered question counts as yes, and the denial follows it. The open form holds no
    // earlier permission: the right is tested when the button is pressed.
    Click("cmdImportDefaults");
    EXPECT_EQ(GroupId(QStringLiteral("Assets")), 0);
    // The import creates heads as well as groups, so the rights to add both are granted.
    Grant({"ACCOUNTGROUP_ADD", "ACCOUNTHEAD_ADD"});
    Click("cmdImportDefaults");
    EXPECT_GT(GroupId(QStringLiteral("Assets")), 0);
    EXPECT_EQ(msgs.texts,
              (QStringList{"Import default account groups and heads?\nThis will skip any that already exist.",
                           "Import default account groups and heads?\nThis will skip any that already exist.",
                           "Access Denied: This needs the right \"Add Account Group\" (ACCOUNTGROUP_ADD). "
                           "No role holds it yet.",
                           "Import default account groups and heads?\nThis will skip any that already exist.",
                           "Default accounts imported successfully."}));
    // The screen reloads its list after the import without being opened again.
    EXPECT_TRUE(ColumnTexts(1).contains("PARTY PAYABLE"));
}
