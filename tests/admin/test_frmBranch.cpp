/*
 * Drives the branch form through its named controls and checks the result in tbl_Branch, in the
 * audit log and in the recorded message boxes. The shared setup grants only the view right, so a
 * test adds the other rights its steps need before it opens the form. The first test takes a
 * branch through add, unchanged save and delete in one sequence, where later steps rely on rows
 * the earlier ones left. A table of refused actions then has to leave the rows as they were, and
 * the last test adds a branch under tenant 0.
 */
#include "AdminFixture.h"
#include "admin/mdlBranch.h"
#include "core/base/Session.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class BranchFormTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        Grant({"BRANCH_VIEW"});
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // Counts this tenant's rows only, so a branch added for another tenant does not show in the
    // total.
    int Branches() const { return Count("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = ?", {tenant}); }
};

} // namespace

TEST_F(BranchFormTest, AddsShowsChangesAndDeletesBranches)
{
    Grant({"BRANCH_ADD", "BRANCH_EDIT", "BRANCH_DELETE"});
    // An inactive branch must still be listed, with NO in column 3, while another tenant's branch
    // must not. With MAIN BRANCH that makes the 2 rows expected below.
    AddBranch(QStringLiteral("CLOSED"), false);
    AddBranch(QStringLiteral("ELSEWHERE"), true, AddTenant("OTHER"));
    ASSERT_TRUE(Open("frmBranch"));
    EXPECT_EQ(Row(QStringLiteral("MAIN BRANCH"), 1)->text(3), "YES");
    EXPECT_EQ(Row(QStringLiteral("CLOSED"), 1)->text(3), "NO");
    EXPECT_EQ(List()->topLevelItemCount(), 2);

    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());
    // Typed in lower case on purpose: the row is later looked up as HARBOUR and PIER 4, so the
    // text must be in upper case by the time it is stored.
    Type("txtName", QStringLiteral("harbour"));
    Type("txtAddress", QStringLiteral("pier 4"));
    auto* phone = Control<QLineEdit>("txtPhone");
    phone->setFocus();
    // A phone number's characters are taken (the leading plus too); a letter is refused.
    QTest::keyClicks(phone, QStringLiteral("+9407a1-2"));
    // Of the nine keys sent only the "a" is dropped, which leaves the eight characters "+94071-2".
    EXPECT_EQ(Text("txtPhone"), "+94071-2");
    QTest::keyClick(phone, Qt::Key_Return);
    EXPECT_FALSE(phone->hasFocus()) << "Enter moves on";
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved successfully"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = ? AND BranchName = 'HARBOUR' AND "
                    "Address = 'PIER 4' AND Phone = '+94071-2' AND IsActive = 1",
                    {tenant}),
              1);
    EXPECT_EQ(Text("txtName"), "");

    // The address and flag come from the stored row, so an unchanged save keeps them.
    ClickRow(QStringLiteral("CLOSED"));
    EXPECT_EQ(Text("txtAddress"), "STREET 1");
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE BranchName = 'CLOSED' AND Address = 'STREET 1' AND IsActive = 0"),
              1);
    // The INSERT for HARBOUR and the UPDATE for CLOSED make two, so a save that alters no value is
    // logged as well.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Branch' AND Action IN ('INSERT', 'UPDATE')"),
              2);

    // Three branches exist here: MAIN BRANCH, CLOSED and HARBOUR. No has to come before Yes,
    // because Yes removes the HARBOUR row that ClickRow looks for.
    const struct {
        MsgResult answer;
        int branchesAfter;
        QStringList messages;
    } deletes[] = {
        {MsgResult::No, 3, {"Delete branch?"}},
        {MsgResult::Yes, 2, {"Delete branch?", "Deleted successfully"}},
    };
    for (const auto& d : deletes) {
        ClickRow(QStringLiteral("HARBOUR"));
        msgs.Clear();
        msgs.answers = {d.answer};
        CtrlKey(Qt::Key_D);
        EXPECT_EQ(msgs.texts, d.messages);
        EXPECT_EQ(Branches(), d.branchesAfter);
        // A declined delete empties the name box too, so the row is clicked again for each answer.
        EXPECT_EQ(Text("txtName"), "");
    }
}

TEST_F(BranchFormTest, RefusalsChangeNothing)
{
    const int closed = AddBranch(QStringLiteral("CLOSED"), false);
    const int foreign = AddBranch(QStringLiteral("ELSEWHERE"), true, AddTenant("OTHER"));
    // Each case holds just enough rights to reach the check it is about. "no edit right", for
    // instance, has BRANCH_ADD, so its message shows that changing a branch is checked apart from
    // adding one.
    const struct {
        const char* name;
        QStringList grants;
        // A marker, not an id: -1 means signed in to the fixture's own branch, 0 means signed in
        // to some other one.
        int signedInBranch;
        std::function<void(BranchFormTest&)> act;
        QStringList messages;
    } cases[] = {
        {"no add right", {}, 0, [](BranchFormTest& t) { t.Type("txtName", "NEW"); t.Click("cmdSave"); },
         {"Access Denied: This needs the right \"Branch Add\" (BRANCH_ADD). No role holds it yet."}},
        {"no edit right", {"BRANCH_ADD"}, 0,
         [](BranchFormTest& t) { t.ClickRow("CLOSED"); t.Type("txtName", "NEW"); t.Click("cmdSave"); },
         {"Access Denied: This needs the right \"Branch Edit\" (BRANCH_EDIT). No role holds it yet."}},
        {"empty name", {"BRANCH_ADD"}, 0, [](BranchFormTest& t) { t.Click("cmdSave"); }, {"Enter Branch Name"}},
        {"no delete right", {}, 0, [](BranchFormTest& t) { t.ClickRow("CLOSED"); t.Click("cmdDelete"); },
         {"Access Denied: This needs the right \"Branch Delete\" (BRANCH_DELETE). No role holds it yet."}},
        {"nothing selected", {"BRANCH_DELETE"}, 0, [](BranchFormTest& t) { t.Click("cmdDelete"); }, {}},
        {"signed in there", {"BRANCH_DELETE"}, -1, [](BranchFormTest& t) { t.ClickRow("MAIN BRANCH"); t.Click("cmdDelete"); },
         {"You cannot delete the branch you are signed in to."}},
        {"last active branch", {"BRANCH_DELETE"}, 0,
         [](BranchFormTest& t) { t.ClickRow("MAIN BRANCH"); t.Click("cmdDelete"); },
         {"You cannot delete the last active branch."}},
        {"another tenant's branch", {"BRANCH_EDIT", "BRANCH_DELETE"}, 0,
         [foreign](BranchFormTest&) {
             // Calls the module directly, as the form does not list another tenant's branch to
             // click on. The two calls together are expected to give one message.
             mdlBranch::SaveBranch({foreign, "TAKEN", "", "", true});
             mdlBranch::DeleteBranch(foreign);
         },
         {"The branch is not one of this tenant's branches."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the rights of the case before, the view right included, which is why that one
        // is granted again with the case's own.
        RevokeAll();
        Grant(QStringList{"BRANCH_VIEW"} + c.grants);
        // With closed = 7 the id would be 1007, which is not MAIN BRANCH. That lets the "last
        // active branch" case get past the signed-in check and meet the later refusal.
        gBranchID = c.signedInBranch == -1 ? branch : closed + 1000;
        ASSERT_TRUE(Open("frmBranch"));
        msgs.Clear();
        c.act(*this);
        EXPECT_EQ(msgs.texts, c.messages);
        EXPECT_EQ(Branches(), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE BranchName IN ('NEW', 'TAKEN')"), 0);
        // Looked up by id, because Branches() does not count the other tenant's row and would miss
        // its loss.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE BranchID = ?", {foreign}), 1);
    }
}

TEST_F(BranchFormTest, TheSystemAdministratorKeepsTheBranchesOfTenantZero)
{
    SignInSuper();
    ASSERT_TRUE(Open("frmBranch"));
    // Compared with the table rather than a fixed number, so rows that tenant 0 already has do not
    // matter.
    EXPECT_EQ(List()->topLevelItemCount(), Count("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = 0"));
    // BRANCH_ADD is not granted in this test; being signed in as the system administrator has to
    // be enough for the save.
    Type("txtName", QStringLiteral("HEAD OFFICE"));
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = 0 AND BranchName = 'HEAD OFFICE'"), 1);
}
