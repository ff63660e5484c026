/*
 * Drives the tenant register form by its control names and then reads the tables behind it, so a
 * case covers both what the screen says and what was written. The cases start signed in as the
 * system administrator and open the form themselves, some after planting rows or dropping an index
 * that the form must then meet. Messages collect in msgs, which is cleared between steps wherever
 * an exact list is compared. Later steps in a case build on rows and selections left by earlier
 * ones, so their order matters.
 */
#include "TenantFixture.h"
#include "KeptBoxes.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "admin/mdlUser.h"
#include "core/db/mdlDB.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlTenant.h"
#include "schema/mdlSeedActionKeys.h"
#include "schema/mdlTenantCodes.h"
#include "core/db/SchemaBuilder.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The base fixture has to be set up before the sign-in, since the administrator's session is laid
// over what it prepares.
class TenantRegisterTest : public TenantTest {
protected:
    void SetUp() override
    {
        TenantTest::SetUp();
        SignInSuper();
    }
    // Fills the boxes without saving, so a case can arm a failure or clear the messages before it
    // presses Save. The apostrophe in the email shows that quotes reach the table as data and do
    // not break a statement.
    void Enter(const QString& name, const QString& code, bool active = true)
    {
        Type("txtTenantName", name);
        Type("txtTenantCode", code);
        Type("txtPhone", QStringLiteral("011 555"));
        Type("txtEmail", QStringLiteral("o'neil@shop.test"));
        Control<QCheckBox>("chkActive")->setChecked(active);
    }
    // Looks the tenant up by its stored code. The cases read a result above 0 as found, so this
    // also serves as the test of whether a save went through.
    int TenantId(const QString& code) const
    {
        return ExecScalar("SELECT TenantID FROM tbl_Tenant WHERE TenantCode = ?", {code}).toInt();
    }
    static int Tenants() { return Count("SELECT COUNT(*) FROM tbl_Tenant"); }
};

} // namespace

// The tenant user is granted TENANT_MANAGE first, so the refusal shows that the kind of sign-in
// decides and a permission cannot open the form.
TEST_F(TenantRegisterTest, OnlyTheSystemAdministratorOpensTheForm)
{
    SignInTenant();
    Grant({"TENANT_MANAGE"});
    EXPECT_EQ(Open("frmTenant"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: only the system administrator opens this."});
    SignInSuper();
    EXPECT_NE(Open("frmTenant"), nullptr);
    EXPECT_EQ(Control<QComboBox>("cmbFilterStatus")->currentText(), "All");
}

TEST_F(TenantRegisterTest, ANewTenantGetsItsStarterSetWithTheTenantsKeys)
{
    // An action key whose IsActive is NULL, planted before the tenant is created because the
    // administrator role gets its grants during that save. The count further down expects no grant
    // for it.
    Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES ('ZZ_UNFLAGGED', 'x', "
         "'SYSTEM', NULL)");
    ASSERT_TRUE(Open("frmTenant"));
    Enter(QStringLiteral("o'neil traders"), QStringLiteral("on01"));
    // The name is put in capitals already in the box, before the save, and the table is later
    // expected to hold the same text.
    EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "O'NEIL TRADERS");
    Click("cmdSave");
    ASSERT_EQ(msgs.texts.size(), 1);
    // A password made for this business, shown this once.
    const QStringList lines = msgs.texts.first().split(QStringLiteral("\r\n"));
    // Indexes 0 to 4 are the heading, the login title, the username, the password and the notice.
    // A size other than 5 stops the test here, before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Tenant Created Successfully", "Login Details:", "Username: ADMIN"}));
    ASSERT_TRUE(lines.at(3).startsWith(QLatin1String("Password: ")));
    // "Password: " is 10 characters long, so the text from index 10 is the bare password. It is
    // kept because the stored value is checked against it and the sign-in below needs it.
    const QString first = lines.at(3).mid(10);
    EXPECT_EQ(first.size(), 8);
    EXPECT_EQ(lines.at(4), "The password must be changed at the first sign-in.");
    EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "");
    const int id = TenantId(QStringLiteral("ON01"));
    ASSERT_GT(id, 0);
    // Column 2 of the list holds the code, so the new tenant must appear there without the form
    // being reopened.
    EXPECT_TRUE(Row(QStringLiteral("ON01"), 2));
    auto t = OpenRS("SELECT * FROM tbl_Tenant WHERE TenantID = ?", {id});
    EXPECT_EQ(t->Text("TenantName"), "O'NEIL TRADERS");
    EXPECT_EQ(t->Text("Email"), "o'neil@shop.test");
    // These two set a tenant entered by the administrator apart from a self-signup: the flag is 0,
    // and the owner's name, which this form was not given, stays NULL and not an empty text.
    EXPECT_EQ(t->Int("IsSelfSignup"), 0);
    EXPECT_TRUE(t->IsNull("OwnerName"));
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = ? AND BranchName = 'MAIN BRANCH' AND IsActive = 1",
              {id}),
        1);
    // The role is looked up by name inside the new tenant, because its id is then compared with
    // the user's role and used to count the grants.
    const int admin = ExecScalar("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = 'ADMIN'", {id}).toInt();
    auto u = OpenRS("SELECT * FROM tbl_User WHERE TenantID = ?", {id});
    ASSERT_EQ(u->RecordCount(), 1);
    EXPECT_EQ(u->Text("Username"), "ADMIN");
    EXPECT_EQ(u->Int("RoleID"), admin);
    EXPECT_EQ(u->Int("IsAllBranchAccess"), 1);
    // The stored password is checked through VerifyPassword and not by comparing texts.
    EXPECT_TRUE(VerifyPassword(first, u->Text("Password")));
    EXPECT_EQ(u->Int("MustChangePassword"), 1);
    EXPECT_EQ(
        Count(
            "SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND ActionKey = 'RECEIPT_ADD'",
            {id, admin}),
        1);
    // Pairs with the RECEIPT_ADD check above: an ordinary key is granted once, while the key with
    // the NULL flag gets no row at all.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                    "AND ActionKey = 'ZZ_UNFLAGGED'",
                    {id, admin}),
              0);
    // The count leaves out the role, so an installation key granted to another role of the new
    // tenant would fail here too.
    for (const QString& key : mdlSeedActionKeys::InstallationKeys())
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND ActionKey = ?", {id, key}),
                  0);
    // Whole at once, as a signed-up business: heads, methods with their heads, settings, series, roles.
    EXPECT_GT(TenantRows("tbl_SystemSettings", id), 0);
    EXPECT_GT(TenantRows("tbl_NumberSeries", id), 0);
    EXPECT_GT(TenantRows("tbl_AccountHead", id), 0);
    // COALESCE turns a missing account head into 0, so a cash method that was created without its
    // head is not counted and the result would fall short of 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodType = 'CASH' "
                    "AND COALESCE(AccountHeadID, 0) > 0",
                    {id}),
              1);
    EXPECT_GT(Count("SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ? AND RoleName = 'Cashier'", {id}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = 'CREATE_TENANT' AND TargetID = ?",
                    {id}),
              1);

    // The first sign-in asks for a new password, and a new one it must be.
    mdlAuth::ClearSignIn();
    // Signs in through the same call a user's login makes, with the password read from the
    // message, which proves that the text shown is the one that works.
    const auto signedIn = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "ON01", "ADMIN", first, 0});
    ASSERT_TRUE(signedIn.ok) << signedIn.status.toStdString();
    EXPECT_TRUE(signedIn.mustChangePassword);
    QString refusal;
    // The old password is correct and the two new entries agree, so the sole ground for refusal is
    // that the new password equals the old one.
    EXPECT_FALSE(mdlUser::ChangeOwnPassword(first, first, first, &refusal));
    EXPECT_EQ(refusal, "Choose a password other than the one you were given");
    ASSERT_TRUE(mdlUser::ChangeOwnPassword(first, "Own#Pass1", "Own#Pass1", &refusal)) << refusal.toStdString();
    mdlAuth::ClearSignIn();
    // The change must also clear the flag, or the user would be asked for a new password at the
    // next sign-in again.
    EXPECT_FALSE(mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "ON01", "ADMIN", "Own#Pass1", 0}).mustChangePassword);
    mdlAuth::ClearSignIn();
    // The sign-ins above replaced the administrator's session, so it is restored and the form
    // opened afresh before the second tenant is entered.
    SignInSuper();
    ASSERT_TRUE(Open("frmTenant"));

    // The installation's own initial password, never shown.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (0, 'DEFAULT_ADMIN_PASSWORD', "
         "'Start#2024')");
    // The first message did show a password. Clearing it means the check below looks at the second
    // save alone.
    msgs.Clear();
    Enter(QStringLiteral("SECOND"), QStringLiteral("SEC"), false);
    Click("cmdSave");
    EXPECT_FALSE(msgs.Contains(QStringLiteral("Start#2024")));
    const int second = TenantId(QStringLiteral("SEC"));
    // The unticked ACTIVE box must reach the row: the tenant is created whole, with its user, but
    // switched off.
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?", {second}).toInt(), 0);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Start#2024"),
                               ExecScalar("SELECT Password FROM tbl_User WHERE TenantID = ?", {second}).toString()));
    // An inactive tenant keeps its users out.
    ClearSession();
    // The password is the right one, so the refusal comes from the tenant's state. The status is
    // worded as for a bad code and does not say that the tenant is switched off.
    const auto refused = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "SEC", "ADMIN", "Start#2024", 0});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, "Invalid tenant code");
}

TEST_F(TenantRegisterTest, ACodeInUseOrAFailureWritesNothing)
{
    AddTenantRow(QStringLiteral("taken"), QStringLiteral("TAKEN LTD"));
    ASSERT_TRUE(Open("frmTenant"));
    // Both baselines are taken after the planted tenant exists, so an equal count later means that
    // the failed saves left nothing behind.
    const int before = Tenants();
    const int roles = Count("SELECT COUNT(*) FROM tbl_Role");
    Enter(QStringLiteral("ANOTHER"), QStringLiteral("TAKEN"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Tenant Code already exists"});
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "TAKEN"); // kept, to mend
    EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "ANOTHER");

    // Failures in the starter set and in the seeding alike.
    for (const int failAt : {3, 4, 5, 6, 7, 8, 9, 20, 60}) {
        msgs.Clear();
        Enter(QStringLiteral("HALF"), QStringLiteral("HALF"));
        // The failure is armed after the boxes are filled, so the counting starts with the save's
        // own statements. The low numbers stop it early and 20 and 60 stop it far into the work.
        gConn.FailNthStatement(failAt);
        Click("cmdSave");
        // Disarmed straight after the click, since the counts below run on the same connection and
        // must not meet the planted failure.
        gConn.FailNthStatement(0);
        ASSERT_EQ(msgs.texts.size(), 1) << failAt;
        EXPECT_TRUE(msgs.texts.first().startsWith(QLatin1String("SaveTenant Error: "))) << failAt;
        EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "HALF") << failAt;
        // The tenant and its roles are written by different statements, so both counts are
        // compared: a rollback that missed one of them would show here.
        EXPECT_EQ(Tenants(), before) << failAt;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Role"), roles) << failAt;
        // The fixture's own tenant is left out because it may have a main branch of its own.
        // Elsewhere a branch of that name could come only from a half-made tenant.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Branch WHERE BranchName = 'MAIN BRANCH' AND TenantID <> ?", {tenant}),
                  0);
    }
    msgs.Clear();
    // 201 characters is one past the limit of 200, and the refusal names the limit in place of a
    // database error.
    Enter(QString(201, u'N'), QStringLiteral("LONG"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"The company name is longer than 200 characters."});
    // The code a failed creation tried is still free.
    msgs.Clear();
    Enter(QStringLiteral("HALF"), QStringLiteral("HALF"));
    Click("cmdSave");
    // The same name and code as in the failed rounds now save, so none of those attempts left the
    // code reserved.
    EXPECT_GT(TenantId(QStringLiteral("HALF")), 0);

    // The server gone mid-save keeps the boxes too, to press again.
    Enter(QStringLiteral("HARBOUR STORES"), QStringLiteral("HARB"));
    // The three callbacks give the helper the press to repeat, a check in the table of whether the
    // save took effect, and the boxes that must still hold their text after a loss.
    PressWithServerLostAtEachStatement(msgs, {.press = [&] { Click("cmdSave"); },
                                              .saved = [&] { return TenantId(QStringLiteral("HARB")) > 0; },
                                              .expectKept = [&] {
                                                  EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "HARBOUR STORES");
                                                  EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "HARB");
                                                  EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), "011 555");
                                              }},
                                       12);
}

TEST_F(TenantRegisterTest, AnUpdateRegrantsOnlyTheAdministratorRole)
{
    const int id = AddTenantRow(QStringLiteral("UPD"), QStringLiteral("UPDATE ME"));
    const int admin = AddRole(QStringLiteral("ADMIN"), id);
    const int clerk = AddRole(QStringLiteral("CLERK"), id);
    // The two roles start with one grant each: the administrator's is one it must lose in the
    // update, and the clerk's is one the update must leave alone.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'TENANT_MANAGE', 1), "
         "(?, ?, 'PARTY_VIEW', 1)",
         {id, admin, id, clerk});
    ASSERT_TRUE(Open("frmTenant"));
    ClickRow(QStringLiteral("UPD"), 2);
    EXPECT_EQ(Control<QLineEdit>("txtTenantName")->text(), "UPDATE ME");
    Type("txtTenantName", QStringLiteral("UPDATED"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Updated successfully"});
    EXPECT_EQ(ExecScalar("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?", {id}).toString(), "UPDATED");
    // The update takes away a key that the role already held, so it replaces the old grants and
    // does not merely add to them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = 'TENANT_MANAGE'",
                    {admin}),
              0);
    // The role started with a single grant, which is now gone, so more than 10 rows can only come
    // from the grants made by the update.
    EXPECT_GT(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ?", {admin}), 10);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ?", {clerk}), 1);
}

TEST_F(TenantRegisterTest, ListFiltersToggleAndDisable)
{
    AddTenantRow(QStringLiteral("ON1"), QStringLiteral("ACTIVE ONE"), 1);
    AddTenantRow(QStringLiteral("OFF1"), QStringLiteral("SLEEPING ONE"), 0);
    // The -1 gives a tenant with no flag set, neither 1 nor 0, which the filters and the question
    // below treat in different ways.
    const int unset = AddTenantRow(QStringLiteral("NUL1"), QStringLiteral("UNSET ONE"), -1);
    ASSERT_TRUE(Open("frmTenant"));
    // Reads the column again at every call, so each check sees the list as the latest filter left
    // it.
    const auto codes = [this] { return ColumnTexts(2); };
    EXPECT_TRUE(codes().contains("NUL1"));
    EXPECT_EQ(Row(QStringLiteral("NUL1"), 2)->text(3), "INACTIVE");
    Choose("cmbFilterStatus", QStringLiteral("Inactive"));
    // The unset tenant is shown as INACTIVE, yet this filter leaves it out, and so does the Active
    // one. It is listed only while neither filter is chosen.
    EXPECT_EQ(codes(), QStringList{"OFF1"});
    Choose("cmbFilterStatus", QStringLiteral("Active"));
    EXPECT_FALSE(codes().contains("NUL1"));
    // The text is lower case and starts inside a word: "ctive o" is found in "ACTIVE ONE", so the
    // search ignores case and matches any part of the name.
    Type("txtSearch", QStringLiteral("ctive o"));
    EXPECT_EQ(codes(), QStringList{"ON1"});

    // The ACTIVE switch asks, records and leaves no entry that still shows the old state.
    msgs.Clear();
    Click("cmdToggle");
    EXPECT_EQ(msgs.texts, QStringList{"Select a tenant first"});
    const int on = TenantId(QStringLiteral("ON1"));
    ClickRow(QStringLiteral("ON1"), 2);
    msgs.Clear();
    Click("cmdToggle");
    // Two messages are the question and then the report. The question is answered with consent
    // here because no answer was queued.
    EXPECT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts.first().startsWith(QLatin1String("Disable tenant 'ACTIVE ONE'?")));
    EXPECT_EQ(msgs.texts.last(), "Tenant 'ACTIVE ONE' has been disabled.");
    // The Active filter and the search text were still set before the press. Seeing the unset
    // tenant again shows that the switch put the list back to its full view.
    EXPECT_TRUE(codes().contains("NUL1"));
    EXPECT_EQ(Row(QStringLiteral("ON1"), 2)->text(3), "INACTIVE");
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE TargetID = ? AND ActionType = 'DISABLE_TENANT'",
                    {on}),
              1);

    // An empty flag counts as active for the question.
    msgs.Clear();
    ClickRow(QStringLiteral("NUL1"), 2);
    // Answers this one question with No. The next press has no queued answer and goes through.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts,
              QStringList{"Disable tenant 'UNSET ONE'?\r\n\r\nUsers will be unable to log in but all data "
                          "is preserved.\r\nYou can re-enable later."});
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "NUL1"); // No changes nothing
    msgs.Clear();
    // No row is clicked again first: refusing left the tenant loaded, so the same button can ask
    // about it a second time.
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts.last(), "Tenant 'UNSET ONE' has been disabled.");
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "");
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?", {unset}).toInt(), 0);

    msgs.Clear();
    // The switch emptied the boxes, so the row must be picked again. The flag is now 0, and the
    // same button offers to enable.
    ClickRow(QStringLiteral("NUL1"), 2);
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts,
              (QStringList{"Re-enable tenant 'UNSET ONE'?\r\n\r\nUsers will be able to log in again.",
                           "Tenant 'UNSET ONE' has been enabled."}));
    EXPECT_EQ(msgs.requests.first().title, "Enable Tenant");
    // One entry for the disabling and one for the enabling. The question answered with No left
    // none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE TargetID = ?", {unset}), 2);
}

TEST_F(TenantRegisterTest, ACodeAnotherHoldsTrimmedAndInAnyCaseIsRefused)
{
    AddTenantRow(QStringLiteral("CORN"), QStringLiteral("CORN MILL"));
    const int other = AddTenantRow(QStringLiteral("WHEAT"), QStringLiteral("WHEAT MILL"));
    ASSERT_TRUE(Open("frmTenant"));
    const int before = Tenants();
    // The variants cover a trailing space, a leading space and mixed case. All three must count as
    // the code CORN that is already held.
    for (const QString& code : {QStringLiteral("corn "), QStringLiteral(" CORN"), QStringLiteral("Corn")}) {
        msgs.Clear();
        Enter(QStringLiteral("SECOND CORN"), code);
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{"Tenant Code already exists"}) << code.toStdString();
    }
    EXPECT_EQ(Tenants(), before);

    // Nor may another tenant take it by a change.
    msgs.Clear();
    ClickRow(QStringLiteral("WHEAT MILL"));
    Type("txtTenantCode", QStringLiteral("corn "));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Tenant Code already exists"});
    // Reads the tenant back from the database, because the box on the screen still shows the
    // refused code.
    EXPECT_EQ(mdlTenant::LoadTenant(other)->code, "WHEAT");

    // The box has put the text in capitals but kept the space, so trimming belongs to the save and
    // not to the typing.
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "CORN ") << "kept, to mend";

    // A code is kept in the form sign-in reads it in.
    msgs.Clear();
    // WHEAT is still loaded after the refusal. Without New the next save would be a change to that
    // tenant and not a new one.
    Click("cmdNew");
    Enter(QStringLiteral("BARLEY MILL"), QStringLiteral("  barley "));
    Click("cmdSave");
    EXPECT_GT(TenantId(QStringLiteral("BARLEY")), 0);
    // Found by name and compared as text, so stray spaces or small letters in the stored code
    // would show, which a lookup by code might pass over.
    EXPECT_EQ(ExecScalar("SELECT TenantCode FROM tbl_Tenant WHERE TenantName = 'BARLEY MILL'").toString(), "BARLEY");
}

TEST_F(TenantRegisterTest, TheDatabaseItselfKeepsOneTenantPerCode)
{
    AddTenantRow(QStringLiteral("CORN"), QStringLiteral("CORN MILL"));
    QString error;
    // Written straight to the table, past the form and its checks, so the refusal has to come from
    // the database's own unique index.
    for (const char* code : {"corn ", " Corn", "CORN"})
        EXPECT_FALSE(gConn.Execute(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) "
                                                  "VALUES ('SECOND', ?, 1)"),
                                   {QString::fromLatin1(code)}, &error))
            << code;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Tenant WHERE TenantName = 'SECOND'"), 0);
}

TEST_F(TenantRegisterTest, SharedCodesOfAnOlderDatabaseAreSeparatedAndToldOnce)
{
    // The index has to go first, or the shared codes planted next would be refused and there would
    // be nothing to separate.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("DROP INDEX ") + mdlTenantCodes::kUniqueIndex));
    // Planted before the others on purpose: the oldest holder is switched off, so age alone must
    // not win it the code.
    const int disabled = AddTenantRow(QStringLiteral("BLUE"), QStringLiteral("OLD BLUE"), 0);
    const int first = AddTenantRow(QStringLiteral("blue"), QStringLiteral("BLUE SHOP"));
    const int second = AddTenantRow(QStringLiteral("BLUE "), QStringLiteral("BLUE TRAVEL"));
    // Takes the first number, so the search for a free code has to step over it: the next ones are
    // BLUE02 and BLUE03.
    AddTenantRow(QStringLiteral("BLUE01"), QStringLiteral("ALREADY NUMBERED"));
    const int padded = AddTenantRow(QStringLiteral(" corn "), QStringLiteral("CORN MILL"));

    ASSERT_TRUE(mdlTenantCodes::EnsureUniqueTenantCodes());
    EXPECT_TRUE(db::IndexExists(mdlTenantCodes::kUniqueIndex));
    // The tenant sign-in found keeps the code; the others get the next free ones.
    EXPECT_EQ(mdlTenant::LoadTenant(first)->code, "blue");
    EXPECT_EQ(mdlTenant::LoadTenant(disabled)->code, "BLUE02");
    EXPECT_EQ(mdlTenant::LoadTenant(second)->code, "BLUE03");
    // Nobody else holds this code, so it gets no number: " corn " is just brought to the form
    // CORN.
    EXPECT_EQ(mdlTenant::LoadTenant(padded)->code, "CORN");
    // The two are OLD BLUE and BLUE TRAVEL. Tidying CORN is not recorded as a changed code, as its
    // users can sign in as before.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = ?",
                    {mdlTenantCodes::kCodeChangedAction}),
              2);
    EXPECT_TRUE(mdlTenantCodes::EnsureUniqueTenantCodes()); // a second start changes nothing

    ASSERT_TRUE(Open("frmTenant"));
    // Both changes are told in one message when the form opens, not in one box per tenant.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().contains(
        QStringLiteral("Tenant code BLUE was held by both BLUE SHOP (tenant %1) and BLUE TRAVEL (tenant %2). BLUE "
                       "TRAVEL now signs in with tenant code BLUE03: tell its users.")
            .arg(first)
            .arg(second)))
        << msgs.texts.first().toStdString();
    EXPECT_TRUE(msgs.texts.first().contains(QStringLiteral("OLD BLUE now signs in with tenant code BLUE02")));
    msgs.Clear();
    // Opening the form a second time is silent, so the notice counts as told once it has been
    // shown.
    ASSERT_TRUE(Open("frmTenant"));
    EXPECT_TRUE(msgs.texts.isEmpty());
}
