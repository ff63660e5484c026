/*
 * Drives the user form and the mdlUser calls beneath it, then reads back the users, their branch
 * links, the audit log and the counts of failed sign-ins. The fixture adds two branches and the
 * view right, and its helpers fill the boxes and read what was stored. Where the form cannot
 * produce a case, such as another tenant's ids, mdlUser is called directly. Stored passwords are
 * checked with VerifyPassword, as they are hashed, while the users that AddUser makes carry a
 * plain 'x' that shows whether anything touched them.
 */
#include "AdminFixture.h"
#include "admin/mdlUser.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "shell/forms/frmAdminPassword.h"
#include "shell/mdlSignInThrottle.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class UserFormTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        north = AddBranch(QStringLiteral("NORTH"));
        south = AddBranch(QStringLiteral("SOUTH"));
        Grant({"USER_VIEW"});
    }

public:
    QListWidget* Branches() const { return Control<QListWidget>("lstBranch"); }
    // The name must be in the list: first() may not be called when findItems comes back empty.
    void Mark(const QString& branchName) const { Branches()->findItems(branchName, Qt::MatchExactly).first()->setSelected(true); }
    // Sorted by name, so a comparison does not depend on the order in which Qt returns the
    // selected items.
    QStringList Marked() const
    {
        QStringList names;
        for (const QListWidgetItem* item : Branches()->selectedItems())
            names << item->text();
        names.sort();
        return names;
    }
    // An empty role name skips the role box and leaves what is chosen there, which is how the "no
    // role" case goes without one. The other three boxes are overwritten even with empty text.
    void Fill(const QString& name, const QString& password, const QString& confirm, const QString& roleName) const
    {
        Type("txtUsername", name);
        Type("txtPassword", password);
        Type("txtConfirmPassword", confirm);
        if (!roleName.isEmpty())
            Choose("cmbRole", roleName);
    }
    QString StoredPassword(const QString& name) const
    {
        return ExecScalar("SELECT Password FROM tbl_User WHERE TenantID = ? AND Username = ?", {tenant, name}).toString();
    }
    // Finds the user by name alone, whatever the tenant, so the name has to be unique within a
    // test. The ids come back in ascending order.
    QList<int> Links(const QString& name) const
    {
        QList<int> ids;
        auto rs = gConn.Query("SELECT ub.BranchID FROM tbl_UserBranch ub JOIN tbl_User u ON u.UserID = ub.UserID "
                              "WHERE u.Username = ? ORDER BY ub.BranchID",
                              {name});
        for (; rs && !rs->Eof(); rs->MoveNext())
            ids << rs->Int("BranchID");
        return ids;
    }

    int north = 0;
    int south = 0;
};

} // namespace

TEST_F(UserFormTest, CreatesAndChangesUsersWithHashedPasswordsAndBranchLinks)
{
    Grant({"USER_ADD", "USER_EDIT"});
    // Belongs to one other tenant and holds a role of yet another. Neither may bring ALIEN into
    // the list, which must show BOSS alone.
    AddUser(QStringLiteral("ALIEN"), AddRole(QStringLiteral("X"), AddTenant("OTHER")), AddTenant("THIRD"));
    ASSERT_TRUE(Open("frmUser"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"BOSS"});
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>("txtConfirmPassword")->echoMode(), QLineEdit::Password);

    auto* name = Control<QLineEdit>("txtUsername");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("CLERK"));
    auto* password = Control<QLineEdit>("txtPassword");
    password->setFocus();
    // Sent as single keys, so anything the box refuses would be missing from its text. The blank
    // in the middle must be accepted.
    QTest::keyClicks(password, QStringLiteral("Pass word1"));
    EXPECT_EQ(password->text(), "Pass word1");
    Type("txtConfirmPassword", QStringLiteral("Pass word1"));
    Choose("cmbRole", QStringLiteral("MANAGER"));
    Mark(QStringLiteral("SOUTH"));
    CtrlKey(Qt::Key_S);
    // Creating a user shows no box on success, so an empty list is the sign that it worked. Any
    // text that did appear is printed with the failure.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Pass word1"), StoredPassword("CLERK")));
    EXPECT_EQ(Links("CLERK"), QList<int>{south});
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BOSS", "CLERK"}));
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(Control<QComboBox>("cmbRole")->currentIndex(), -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_User' AND Action = 'INSERT' AND "
                    "Description = 'User created | Name: CLERK | By: BOSS'"),
              1);

    // Showing a user marks its branches and nothing else; the password is typed afresh.
    Branches()->clearSelection();
    ClickRow(QStringLiteral("CLERK"));
    EXPECT_EQ(name->text(), "CLERK");
    EXPECT_EQ(Marked(), QStringList{"SOUTH"});
    EXPECT_EQ(password->text(), "");
    msgs.Clear();
    // Showing a user leaves the password empty, so saving without typing one is refused, even for
    // a user who already has one.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Enter Password"});

    ClickRow(QStringLiteral("CLERK"));
    // Has to follow ClickRow, which empties the password box and would wipe out what was typed
    // before.
    Fill(QStringLiteral("CLERK"), QStringLiteral("second"), QStringLiteral("second"), QStringLiteral("MANAGER"));
    Control<QCheckBox>("chkAllBranch")->setChecked(true);
    EXPECT_FALSE(Branches()->isEnabled());
    Click("cmdSave");
    EXPECT_TRUE(VerifyPassword(QStringLiteral("second"), StoredPassword("CLERK")));
    // Count returns the number the query selects, so here it reads the flag itself and not a
    // number of rows.
    EXPECT_EQ(Count("SELECT IsAllBranchAccess FROM tbl_User WHERE Username = 'CLERK'"), 1);
    EXPECT_EQ(Links("CLERK"), QList<int>{south}) << "all-branch access keeps the links";
    // The list was switched off by the check box above; after the save it has to be usable for the
    // next user.
    EXPECT_TRUE(Branches()->isEnabled());
}

TEST_F(UserFormTest, RefusalsChangeNothing)
{
    const int clerk = AddUser(QStringLiteral("CLERK"), role);
    const int foreignTenant = AddTenant("OTHER");
    const int alien = AddUser(QStringLiteral("ALIEN"), role, foreignTenant);
    const int foreignBranch = AddBranch(QStringLiteral("ELSEWHERE"), true, foreignTenant);
    // Rights are added to USER_VIEW case by case, so the check being tested is the first to fail.
    // "no edit right" holds USER_ADD and is still refused, and "duplicate" types "clerk" against
    // the stored CLERK, so case does not make a name different.
    const struct {
        const char* name;
        QStringList grants;
        std::function<void(UserFormTest&)> act;
        QStringList messages;
    } cases[] = {
        {"no add right", {}, [](UserFormTest& t) { t.Fill("NEW", "secret", "secret", "MANAGER"); t.Click("cmdSave"); },
         {"Access Denied: This needs the right \"User Add\" (USER_ADD). No role holds it yet."}},
        {"no edit right", {"USER_ADD"},
         [](UserFormTest& t) { t.ClickRow("CLERK"); t.Fill("NEW", "secret", "secret", "MANAGER"); t.Click("cmdSave"); },
         {"Access Denied: This needs the right \"User Edit\" (USER_EDIT). No role holds it yet."}},
        {"no name", {"USER_ADD"}, [](UserFormTest& t) { t.Fill("", "secret", "secret", "MANAGER"); t.Click("cmdSave"); },
         {"Enter Username"}},
        {"mismatch", {"USER_ADD"}, [](UserFormTest& t) { t.Fill("NEW", "secret", "Secret", "MANAGER"); t.Click("cmdSave"); },
         {"Password mismatch"}},
        {"no role", {"USER_ADD"}, [](UserFormTest& t) { t.Fill("NEW", "secret", "secret", ""); t.Click("cmdSave"); },
         {"Select Role"}},
        {"duplicate", {"USER_ADD"}, [](UserFormTest& t) { t.Fill("clerk", "secret", "secret", "MANAGER"); t.Click("cmdSave"); },
         {"Username already exists"}},
        {"no delete right", {}, [](UserFormTest& t) { t.ClickRow("CLERK"); t.Click("cmdDelete"); },
         {"Access Denied: This needs the right \"User Delete\" (USER_DELETE). No role holds it yet."}},
        {"nothing to delete", {"USER_DELETE"}, [](UserFormTest& t) { t.Click("cmdDelete"); }, {"Select user to delete"}},
        {"delete answered No", {"USER_DELETE"},
         [](UserFormTest& t) {
             t.ClickRow("CLERK");
             // Queued inside the action, after the loop has cleared the recorder and just before
             // the press that asks.
             t.msgs.answers = {MsgResult::No};
             t.Click("cmdDelete");
         },
         {"Delete this user?"}},
        // A user with no branch could never sign in.
        {"no branch", {"USER_ADD"}, [](UserFormTest& t) { mdlUser::SaveUser({0, "NEW", "secret", t.role, false, {}}); },
         {"Choose the user's branch, or give access to all branches."}},
        {"another tenant's user and branch", {"USER_ADD", "USER_EDIT", "USER_DELETE"},
         [alien, foreignBranch, clerk](UserFormTest& t) {
             // Four calls, but only the first two put up a message. SaveUserBranches reports
             // through its error argument, and the count of zero links after the case shows that
             // neither call stored one.
             mdlUser::SaveUser({alien, "TAKEN", "secret", t.role, false, {t.north}});
             mdlUser::DeleteUser(alien);
             QString error;
             mdlUser::SaveUserBranches(clerk, {foreignBranch}, &error);
             mdlUser::SaveUserBranches(alien, {t.north}, &error);
         },
         {"SaveUser Error: The user is not one of this tenant's users.", "Select user to delete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RevokeAll();
        Grant(QStringList{"USER_VIEW"} + c.grants);
        ASSERT_TRUE(Open("frmUser"));
        msgs.Clear();
        c.act(*this);
        EXPECT_EQ(msgs.texts, c.messages);
        // BOSS, CLERK and ALIEN, counted over all tenants so that a change to the other tenant's
        // user is seen too.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User"), 3);
        // These users have the password 'x', so a row with anything else means that a refused
        // action wrote a password.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User WHERE Username IN ('NEW', 'TAKEN') OR Password <> 'x'"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_UserBranch"), 0);
    }
}

// A user is linked to the staff party whose name his sales documents carry; a party that is no
// staff of the tenant is refused, and one switched off since stays linked.
TEST_F(UserFormTest, LinksAUserToHisStaffParty)
{
    Grant({"USER_ADD", "USER_EDIT"});
    // Makes a party with a chosen staff flag and tenant. Of the three below only ANNA is both
    // staff and of this tenant; BUYER fails on the flag and ALIEN on the tenant.
    const auto party = [&](const char* name, int staff, int tenantId) {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsStaff, IsActive) VALUES (?, ?, ?, 1)",
                      {tenantId, QString::fromLatin1(name), staff}, "PartyID");
    };
    const int anna = party("ANNA", 1, tenant);
    const int buyer = party("BUYER", 0, tenant);
    const int alien = party("ALIEN", 1, AddTenant("OTHER"));
    // A user without a link has NULL in the column, which is read as 0 here.
    const auto stored = [&] {
        return ExecScalar("SELECT COALESCE(StaffPartyID, 0) FROM tbl_User WHERE Username = 'CLERK'").toInt();
    };
    ASSERT_TRUE(Open("frmUser"));
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret"), QStringLiteral("secret"), QStringLiteral("MANAGER"));
    Mark(QStringLiteral("NORTH"));
    Choose("cmbStaff", QStringLiteral("ANNA"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(stored(), anna);
    const int clerk = ExecScalar("SELECT UserID FROM tbl_User WHERE Username = 'CLERK'").toInt();
    for (const int refused : {buyer, alien}) {
        msgs.Clear();
        // Access to all branches is given, so the check for a missing branch cannot refuse first.
        // The call returns 0 when it saves nothing, and ANNA must still be linked afterwards.
        EXPECT_EQ(mdlUser::SaveUser({clerk, "CLERK", "secret", role, true, {}, {}, {}, refused}), 0);
        EXPECT_EQ(msgs.texts, QStringList{"Staff party not found"});
        EXPECT_EQ(stored(), anna);
    }
    Exec("UPDATE tbl_Party SET IsActive = 0 WHERE PartyID = ?", {anna});
    // Opened again after the party was switched off, so the form works from the changed row.
    ASSERT_TRUE(Open("frmUser"));
    ClickRow(QStringLiteral("CLERK"));
    EXPECT_EQ(Control<QComboBox>("cmbStaff")->currentText(), QStringLiteral("ANNA (inactive)"));
    // Leaves the staff box alone, so the save sends the inactive ANNA back and the link has to
    // survive. The branch NORTH was marked by ClickRow and meets the need for a branch.
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret"), QStringLiteral("secret"), QStringLiteral("MANAGER"));
    Click("cmdSave");
    EXPECT_EQ(stored(), anna);
    ClickRow(QStringLiteral("BOSS"));
    // The inactive entry is offered only while the user linked to it is on show. findText gives -1
    // when there is no such entry.
    EXPECT_EQ(Control<QComboBox>("cmbStaff")->findText(QStringLiteral("ANNA (inactive)")), -1);
    ClickRow(QStringLiteral("CLERK"));
    Choose("cmbStaff", QStringLiteral("-- None --"));
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret"), QStringLiteral("secret"), QStringLiteral("MANAGER"));
    Click("cmdSave");
    EXPECT_EQ(stored(), 0);
}

TEST_F(UserFormTest, DeletesAUserWithItsLinks)
{
    Grant({"USER_DELETE"});
    const int clerk = AddUser(QStringLiteral("CLERK"), role);
    // The only link in the table, so the count of zero after the delete shows that it went with
    // its user.
    Exec("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)", {clerk, north});
    ASSERT_TRUE(Open("frmUser"));
    ClickRow(QStringLiteral("CLERK"));
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(msgs.texts, (QStringList{"Delete this user?", "User deleted successfully"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User WHERE UserID = ?", {clerk}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_UserBranch"), 0);
    EXPECT_EQ(ColumnTexts(1), QStringList{"BOSS"});
}

TEST_F(UserFormTest, ResetsAPasswordToATypedOrGeneratedOne)
{
    Grant({"USER_EDIT"});
    const int clerk = AddUser(QStringLiteral("CLERK"), role);
    ASSERT_TRUE(Open("frmUser"));
    Click("cmdResetPwd");
    EXPECT_EQ(msgs.texts, QStringList{"Select a user first"});

    ClickRow(QStringLiteral("CLERK"));
    const QString note = QStringLiteral("\n\nPlease share this securely with the user. They should change it on next login.");
    // One prompt for each case. "abc12" has five characters, one below the minimum of six, and
    // must change nothing. The word "generated" is a marker for the loop and not the text of a
    // box.
    const struct {
        std::deque<QString> inputs; // empty: Cancel
        QString shown;              // the last box
        bool changed;
    } cases[] = {
        {{}, "", false},
        {{"abc12"}, "Password must be at least 6 characters", false},
        {{"Typed secret"}, "Password reset successfully.\n\nUsername: CLERK" + note, true},
        {{""}, "generated", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Puts the plain 'x' back before each case, so a change is measured against the same start
        // and not against the case before.
        Exec("UPDATE tbl_User SET Password = 'x' WHERE UserID = ?", {clerk});
        msgs.Clear();
        msgs.inputs = c.inputs;
        Click("cmdResetPwd");
        // A cancelled prompt shows no box at all; the other cases show exactly one.
        ASSERT_EQ(msgs.requests.size(), c.shown.isEmpty() ? 0 : 1);
        const QString stored = StoredPassword("CLERK");
        EXPECT_EQ(stored != "x", c.changed);
        if (c.shown == "generated") {
            const QRegularExpression shown("^Password reset successfully\\.\n\nUsername: CLERK\nNew Password: "
                                           "([A-HJ-NP-Z2-9]{8})\n\nPlease share");
            const auto match = shown.match(msgs.texts.first());
            ASSERT_TRUE(match.hasMatch()) << msgs.texts.first().toStdString();
            // The password on show must be the one that was stored, or the user would be told one
            // that does not work.
            EXPECT_TRUE(VerifyPassword(match.captured(1), stored));
            EXPECT_EQ(msgs.requests.first().title, "Password Reset");
        } else if (!c.shown.isEmpty()) {
            EXPECT_EQ(msgs.texts.first(), c.shown);
        }
        // c.changed has to be tested first: the Cancel case has no inputs, and front() may not be
        // called on an empty deque.
        if (c.changed && c.inputs.front() != "") {
            EXPECT_TRUE(VerifyPassword(c.inputs.front(), stored));
        }
    }
    // Only the two cases that changed the password are logged. OldRefID is the user whose password
    // was reset, NewRefID the one who did it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_User' AND Action = 'RESET_PWD' AND "
                    "OldRefID = ? AND NewRefID = ? AND Description = 'Password reset for user: CLERK'",
                    {clerk, user}),
              2);

    // The rights are taken away while the form is still open, so the refusal shows that the right
    // is checked at the press and not only on opening.
    RevokeAll();
    Grant({"USER_VIEW"});
    msgs.Clear();
    Click("cmdResetPwd");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"User Edit\" (USER_EDIT). "
                                      "No role holds it yet."});
}

TEST_F(UserFormTest, ANewPasswordFromTheOwnerLetsALockedOutClerkIn)
{
    Grant({"USER_EDIT"});
    const int clerk = AddUser(QStringLiteral("CLERK"), role);
    Exec("UPDATE tbl_User SET Email = 'clerk@shop.test' WHERE UserID = ?", {clerk});
    const QString code = ExecScalar("SELECT TenantCode FROM tbl_Tenant WHERE TenantID = ?", {tenant}).toString();
    // The same clerk under both names he can sign in with, each in a case other than the stored
    // one. The reset has to find and clear both counts all the same.
    const mdlSignInThrottle::Name byName{QStringLiteral("TENANT"), code, QStringLiteral("clerk")};
    const mdlSignInThrottle::Name byMail{QStringLiteral("TENANT"), code, QStringLiteral("Clerk@Shop.test")};
    for (int i = 0; i < mdlSignInThrottle::kLockingTry; ++i) {
        mdlSignInThrottle::RecordFailure(byName);
        mdlSignInThrottle::RecordFailure(byMail);
    }
    // Makes sure the lock is really on; without it the empty refusals after the reset would prove
    // nothing.
    ASSERT_FALSE(mdlSignInThrottle::Refusal(byName).isEmpty());
    const mdlSignInThrottle::Name other{QStringLiteral("TENANT"), code, QStringLiteral("BOSS")};
    // One failure for BOSS is the row that must be left at the end. It shows that the reset clears
    // the clerk's counts and not the whole table.
    mdlSignInThrottle::RecordFailure(other);

    ASSERT_TRUE(Open("frmUser"));
    ClickRow(QStringLiteral("CLERK"));
    msgs.inputs = {QStringLiteral("Fresh start 1")};
    Click("cmdResetPwd");
    EXPECT_EQ(mdlSignInThrottle::Refusal(byName), "");
    EXPECT_EQ(mdlSignInThrottle::Refusal(byMail), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SignInThrottle"), 1); // another user's count stays
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_SignInThrottle' AND "
                    "Action = 'UNLOCK' AND OldRefID = ? AND Description = 'Sign-in let in again after a new password "
                    "for: CLERK, clerk@shop.test'",
                    {tenant, clerk}),
              1);
}

TEST_F(UserFormTest, AUserNameIsKeptAsTyped)
{
    Grant({"USER_ADD"});
    ASSERT_TRUE(Open("frmUser"));
    auto* name = Control<QLineEdit>("txtUsername");
    name->setFocus();
    // Sent key by key to show that the box leaves the case alone, unlike the role name box, which
    // turns its text into upper case.
    QTest::keyClicks(name, QStringLiteral("Mary.Jones"));
    EXPECT_EQ(name->text(), "Mary.Jones");
    Fill(QStringLiteral("Mary.Jones"), QStringLiteral("secret1"), QStringLiteral("secret1"), QStringLiteral("MANAGER"));
    Control<QCheckBox>("chkAllBranch")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BOSS", "Mary.Jones"}));
}

TEST_F(UserFormTest, KeepsTheEMailAndPhoneAResetCodeGoesTo)
{
    Grant({"USER_ADD", "USER_EDIT"});
    ASSERT_TRUE(Open("frmUser"));
    // Taken before the first refused save; the same number after the last one shows that none of
    // them created a user.
    const int before = Count("SELECT COUNT(*) FROM tbl_User");
    const struct {
        const char* email;
        const char* phone;
        QString refusal;
    } refused[] = {
        {"clerk at shop", "", "Invalid email address"},
        {"a@b@c.test", "", "Invalid email address"},
        {"c@x.test", "012345678901234567890123456789012345678901234567890", "The phone number is longer than 50 "
                                                                             "characters."},
    };
    for (const auto& r : refused) {
        msgs.Clear();
        // Every box is filled again in each round, so a case does not depend on what a refused
        // save leaves behind.
        Fill(QStringLiteral("CLERK"), QStringLiteral("secret1"), QStringLiteral("secret1"), QStringLiteral("MANAGER"));
        Type("txtEmail", QString::fromLatin1(r.email));
        Type("txtPhone", QString::fromLatin1(r.phone));
        Control<QCheckBox>("chkAllBranch")->setChecked(true);
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{r.refusal}) << r.email;
    }
    msgs.Clear();
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret1"), QStringLiteral("secret1"), QStringLiteral("MANAGER"));
    // 145 letters and the seven characters of "@x.test" make 152, just over the limit of 150.
    Type("txtEmail", QString(145, u'c') + QStringLiteral("@x.test"));
    Control<QCheckBox>("chkAllBranch")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"The e-mail address is longer than 150 characters."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_User"), before);

    msgs.Clear();
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret1"), QStringLiteral("secret1"), QStringLiteral("MANAGER"));
    // The blanks around the address are expected to go, while its mixed case is kept.
    Type("txtEmail", QStringLiteral(" Clerk@Shop.test "));
    Type("txtPhone", QStringLiteral("0771234567"));
    Control<QCheckBox>("chkAllBranch")->setChecked(true);
    Click("cmdSave");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    auto stored = OpenRS("SELECT Email, Phone FROM tbl_User WHERE TenantID = ? AND Username = 'CLERK'", {tenant});
    // Stops the test when the row is missing, as the lines below read from it.
    ASSERT_TRUE(stored && !stored->Eof());
    EXPECT_EQ(stored->Text("Email"), "Clerk@Shop.test");
    EXPECT_EQ(stored->Text("Phone"), "0771234567");
    EXPECT_EQ(Control<QLineEdit>("txtEmail")->text(), "");

    ClickRow(QStringLiteral("CLERK"));
    EXPECT_EQ(Control<QLineEdit>("txtEmail")->text(), "Clerk@Shop.test");
    EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), "0771234567");
    // Emptied, the contact is gone.
    Fill(QStringLiteral("CLERK"), QStringLiteral("secret2"), QStringLiteral("secret2"), QStringLiteral("MANAGER"));
    // ClickRow had filled both boxes with the stored contact, so they are emptied by hand. The row
    // must then hold NULL and not an empty text.
    Type("txtEmail", QString());
    Type("txtPhone", QString());
    Control<QCheckBox>("chkAllBranch")->setChecked(true);
    Click("cmdSave");
    stored = OpenRS("SELECT Email, Phone FROM tbl_User WHERE TenantID = ? AND Username = 'CLERK'", {tenant});
    EXPECT_TRUE(stored->IsNull("Email"));
    EXPECT_TRUE(stored->IsNull("Phone"));
}

TEST_F(UserFormTest, AStaffUserChangesItsOwnPassword)
{
    // Gives BOSS a real hash of a known password, so that the check of the current password can
    // succeed further down.
    Exec("UPDATE tbl_User SET Password = ?, Email = 'boss@shop.test' WHERE UserID = ?",
         {HashPassword(QStringLiteral("old-pass1")), user});
    // Also checks the menu entry that leads to the dialog: its caption, form and scope, and
    // through the join that it sits under ROOT_SYSTEM.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu m JOIN tbl_SystemMenu p ON p.MenuID = m.ParentMenuID "
                    "WHERE m.MenuKey = 'MY_PASSWORD' AND p.MenuKey = 'ROOT_SYSTEM' AND m.MenuCaption = "
                    "'Change My Password' AND m.FormName = 'frmAdminPassword' AND m.MenuScope = 'TENANT'"),
              1);
    // Each row breaks one rule and keeps the others: a wrong current password, a new one of five
    // characters, and a confirmation that differs in its last character. The refusal comes back
    // through the message argument.
    const struct {
        const char* current;
        const char* next;
        const char* confirm;
        const char* refusal;
    } refusals[] = {
        {"wrong-pass", "new-pass1", "new-pass1", "The current password is not correct"},
        {"old-pass1", "short", "short", "The new password must be at least 6 characters"},
        {"old-pass1", "new-pass1", "new-pass2", "The new passwords do not match"},
    };
    QString message;
    for (const auto& r : refusals) {
        EXPECT_FALSE(mdlUser::ChangeOwnPassword(r.current, r.next, r.confirm, &message)) << r.refusal;
        EXPECT_EQ(message, r.refusal);
    }
    EXPECT_TRUE(VerifyPassword(QStringLiteral("old-pass1"), StoredPassword("BOSS")));

    const QString code = ExecScalar("SELECT TenantCode FROM tbl_Tenant WHERE TenantID = ?", {tenant}).toString();
    // A single failed try is on record, so the empty table afterwards shows that changing the
    // password clears it.
    mdlSignInThrottle::RecordFailure({QStringLiteral("TENANT"), code, QStringLiteral("boss")});
    // Built here and not through Open, so its boxes and button are looked up by name on the dialog
    // itself. click() runs the handler before it returns, so the result can be checked at once.
    frmAdminPassword dialog;
    dialog.findChild<QLineEdit*>("txtCurrent")->setText(QStringLiteral("old-pass1"));
    dialog.findChild<QLineEdit*>("txtNew")->setText(QStringLiteral("My own 1"));
    dialog.findChild<QLineEdit*>("txtConfirm")->setText(QStringLiteral("My own 1"));
    msgs.Clear();
    dialog.findChild<QPushButton*>("cmdChangePwd")->click();
    EXPECT_EQ(msgs.texts, QStringList{"Password changed"});
    EXPECT_TRUE(VerifyPassword(QStringLiteral("My own 1"), StoredPassword("BOSS")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SignInThrottle"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_User' AND Action = 'CHANGE_PWD' AND "
                    "OldRefID = ? AND Description = 'Password changed by the user: BOSS'",
                    {user}),
              1);

    // The portal's users change theirs on their profile; nobody signed in changes none.
    gLoginScope = QStringLiteral("PARTY");
    EXPECT_FALSE(mdlUser::ChangeOwnPassword(QStringLiteral("My own 1"), "another1", "another1", &message));
    EXPECT_EQ(message, "Access Denied");
}

// A role that may only look at the users is told so and shown no command it cannot do; one
// that may change them but not delete is shown all but DELETE, and the switch.
TEST_F(UserFormTest, ARoleThatMayOnlyLookIsToldSoAndShownNoCommand)
{
    // The shown list names the buttons that must be visible. The loop checks all four against it,
    // so a button too many fails as surely as a missing one.
    const struct {
        QStringList grants;
        QStringList shown;
        bool lookOnly;
    } cases[] = {
        {{}, {}, true},
        {{"USER_EDIT"}, {"cmdSave", "cmdResetPwd", "cmdSwitch"}, false},
        {{"USER_ADD", "USER_EDIT", "USER_DELETE"}, {"cmdSave", "cmdResetPwd", "cmdSwitch", "cmdDelete"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grants.join(",").toStdString());
        RevokeAll();
        Grant(QStringList{"USER_VIEW"} + c.grants);
        ASSERT_TRUE(Open("frmUser"));
        for (const char* command : {"cmdSave", "cmdResetPwd", "cmdSwitch", "cmdDelete"})
            EXPECT_EQ(Control<QPushButton>(command)->isVisible(), c.shown.contains(QLatin1String(command))) << command;
        // Searched for directly because it may be absent: it is expected only for the role that
        // can do nothing but view.
        const auto* note = form->findChild<QLabel*>("lblLookOnly");
        ASSERT_EQ(note != nullptr, c.lookOnly);
        if (note) {
            EXPECT_EQ(note->text(), "Look only: Changing this needs the right \"User Edit\" (USER_EDIT). No role has it "
                                    "yet.");
        }
    }
}
