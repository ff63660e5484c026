/*
 * Drives the role form, and mdlRole directly where the form cannot reach. Clicking a row puts the
 * role's name in the box and makes it the one to delete, but saving always creates a new role. The
 * setup grants the view right alone, and the tests add the rest. The refusal cases share one HELD
 * role that must outlive them all.
 */
#include "AdminFixture.h"
#include "admin/mdlRole.h"
#include "core/base/Session.h"
#include <QLineEdit>

namespace {

class RoleFormTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        Grant({"ROLE_VIEW"});
    }
    // The name is passed as a parameter, so a quote in it needs no doubling here, unlike in the
    // audit query below.
    int Roles(const char* name) const
    {
        return Count("SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ? AND RoleName = ?", {tenant, QString::fromLatin1(name)});
    }
};

} // namespace

TEST_F(RoleFormTest, CreatesListsAndDeletesRolesOfTheTenant)
{
    Grant({"ROLE_ADD", "ROLE_DELETE"});
    const int foreign = AddRole(QStringLiteral("FOREIGN"), AddTenant("OTHER"));
    ASSERT_TRUE(Open("frmRole"));
    EXPECT_FALSE(Row(QStringLiteral("FOREIGN"), 1));

    // Checks two things at once: the box turns the text into upper case, and the apostrophe gets
    // through saving, logging and deleting unharmed.
    Type("txtRoleName", QStringLiteral("cashier o'neil"));
    EXPECT_EQ(Control<QLineEdit>("txtRoleName")->text(), "CASHIER O'NEIL");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Role saved"});
    EXPECT_EQ(Roles("CASHIER O'NEIL"), 1);
    EXPECT_EQ(Control<QLineEdit>("txtRoleName")->text(), "");
    // Inside the SQL text the doubled quote stands for a single one, so this matches the
    // description with O'NEIL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_Role' AND "
                    "Action = 'INSERT' AND Description = 'Role created | Name: CASHIER O''NEIL | By: BOSS'",
                    {tenant}),
              1);

    // SAVE always creates: the clicked role's own name is a duplicate.
    ClickRow(QStringLiteral("CASHIER O'NEIL"));
    EXPECT_EQ(Control<QLineEdit>("txtRoleName")->text(), "CASHIER O'NEIL");
    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Role already exists"});

    ClickRow(QStringLiteral("CASHIER O'NEIL"));
    msgs.Clear();
    // No answer is queued, so the test relies on the message recorder agreeing to the question by
    // default.
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Delete this role?", "Role deleted"}));
    EXPECT_EQ(Roles("CASHIER O'NEIL"), 0);
    EXPECT_FALSE(Row(QStringLiteral("CASHIER O'NEIL"), 1));

    // A role of another tenant is out of reach, by id too.
    msgs.Clear();
    // The form does not list this role, so the module is called with its id. The reply is the same
    // as when no role is selected.
    EXPECT_FALSE(mdlRole::DeleteRole(foreign));
    EXPECT_EQ(msgs.texts, QStringList{"Select role to delete"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Role WHERE RoleID = ?", {foreign}), 1);
}

TEST_F(RoleFormTest, RefusalsChangeNothing)
{
    const int held = AddRole(QStringLiteral("HELD"));
    // The user is inactive on purpose: even a user who is switched off must keep the role from
    // being deleted.
    Exec("INSERT INTO tbl_User (TenantID, Username, RoleID, IsActive) VALUES (?, 'SLEEPER', ?, 0)", {tenant, held});
    const struct {
        const char* name;
        QStringList grants;
        std::function<void(RoleFormTest&)> act;
        QStringList messages;
    } cases[] = {
        {"view only: SAVE", {}, [](RoleFormTest& t) { t.Type("txtRoleName", "NEW"); t.Click("cmdSave"); },
         {"Access Denied: This needs the right \"Role Add\" (ROLE_ADD). No role holds it yet."}},
        {"view only: Ctrl+S", {}, [](RoleFormTest& t) { t.Type("txtRoleName", "NEW"); t.CtrlKey(Qt::Key_S); },
         {"Access Denied: This needs the right \"Role Add\" (ROLE_ADD). No role holds it yet."}},
        {"view only: DELETE", {}, [](RoleFormTest& t) { t.ClickRow("HELD"); t.Click("cmdDelete"); },
         {"Access Denied: This needs the right \"Role Delete\" (ROLE_DELETE). No role holds it yet."}},
        {"empty name", {"ROLE_ADD"}, [](RoleFormTest& t) { t.Click("cmdSave"); }, {"Enter Role Name"}},
        {"nothing selected", {"ROLE_DELETE"}, [](RoleFormTest& t) { t.Click("cmdDelete"); }, {"Select role to delete"}},
        {"held by an inactive user, then nothing remembered", {"ROLE_DELETE"},
         [](RoleFormTest& t) {
             t.ClickRow("HELD");
             // The first press asks and is then refused because of SLEEPER. The second gives
             // "Select role to delete" without asking, which shows that the refusal also dropped
             // the selection. Two presses thus make three messages.
             t.Click("cmdDelete");
             t.Click("cmdDelete");
         },
         {"Delete this role?", "Role is assigned to users. Cannot delete.", "Select role to delete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RevokeAll();
        Grant(QStringList{"ROLE_VIEW"} + c.grants);
        // Opened anew for each case, so that neither a selection nor typed text is carried over
        // from the one before.
        ASSERT_TRUE(Open("frmRole"));
        msgs.Clear();
        c.act(*this);
        EXPECT_EQ(msgs.texts, c.messages);
        EXPECT_EQ(Roles("NEW"), 0);
        EXPECT_EQ(Roles("HELD"), 1);
    }
}

TEST_F(RoleFormTest, WithoutTheViewRightTheFormDoesNotOpen)
{
    RevokeAll();
    // The add right alone must not open the form; viewing needs its own right.
    Grant({"ROLE_ADD"});
    EXPECT_FALSE(Open("frmRole"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Role View\" (ROLE_VIEW). No role holds it yet."});

    // The role still lacks ROLE_VIEW here, so the form opens only because of who is signed in.
    SignInSuper();
    msgs.Clear();
    EXPECT_TRUE(Open("frmRole"));
    EXPECT_TRUE(msgs.texts.isEmpty());
}
