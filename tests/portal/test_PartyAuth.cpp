/*
 * Signs portal parties in and out, checks their rights and creates their logins, then reads the
 * result from the session globals, the tables and the recorded message boxes. SetUp seeds one
 * party, one portal role and the login alice; a test either signs her in, which replaces the
 * session globals, or keeps the staff session to create logins. Since the session is global, the
 * loops that sign in repeatedly reset the session or the rows at each pass. Rights are looked at
 * from two sides: the gPermissions filled at sign-in, and IsActionAllowed, which also follows rows
 * changed afterwards.
 */
#include "PortalFixture.h"
#include "admin/mdlPartyUser.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlPermission.h"
#include "shell/mdlAuth.h"
#include "shell/forms/fraMain.h"
#include "shell/forms/frmLogin.h"
#include "shell/mdlMenu.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolBar>
#include "widgets/Workspace.h"

namespace {

// One text serves for a wrong tenant, user, flag or password, so the reply does not reveal which
// part failed.
const QString kRefusal = QStringLiteral("Invalid tenant code, username or password");

class PartyAuthTest : public PortalTest {
protected:
    // The party and the role are made before the login because their ids are written into its row.
    void SetUp() override
    {
        PortalTest::SetUp();
        Grant({"PARTYUSER_MANAGE"});
        party = AddParty(QStringLiteral("ACME TRAVEL"));
        // PARTY_VIEW and PARTYUSER_MANAGE are staff keys, stored in a portal role on purpose: the
        // rows exist, yet sign-in must drop them from gPermissions.
        portalRole = AddPartyRole(QStringLiteral("CUSTOMER"),
                                  {"PARTY_DASHBOARD_VIEW", "PARTY_PAYMENT_MAKE", "PARTY_VIEW", "PARTYUSER_MANAGE"});
        login = AddLogin(party, QStringLiteral("alice"), QStringLiteral("Secret 1"), portalRole);
    }
    // The refusal text lands in the member message, so a failed assertion in the test can still
    // print it.
    bool SignIn(const QString& user = QStringLiteral("alice"), const QString& password = QStringLiteral("Secret 1"))
    {
        return mdlPartyAuth::PartyLogin(QStringLiteral("ADMIN1"), user, password, &message);
    }
    // A null result means the login has not been stamped by a successful sign-in.
    QVariant LastLogin(int id) const
    {
        return ExecScalar(QStringLiteral("SELECT LastLogin FROM tbl_PartyUser WHERE PartyUserID = ?"), {id});
    }
    int party = 0;
    int portalRole = 0;
    int login = 0;
    QString message;
};

} // namespace

TEST_F(PartyAuthTest, SignInFillsThePartySession)
{
    ASSERT_TRUE(SignIn()) << message.toStdString();
    EXPECT_EQ(message, "");
    EXPECT_EQ(gLoginScope, "PARTY");
    EXPECT_EQ(gTenantID, tenant);
    // A party session has no branch and no staff role; its role is held apart in gPartyRoleID.
    EXPECT_EQ(gBranchID, 0);
    EXPECT_EQ(gRoleID, 0);
    // In this scope gUserID holds a PartyUserID, so the number means something only together with
    // gLoginScope.
    EXPECT_EQ(gUserID, login);
    EXPECT_EQ(gPartyID, party);
    EXPECT_EQ(gPartyRoleID, portalRole);
    EXPECT_EQ(gUsername, "alice (ACME TRAVEL)");
    EXPECT_FALSE(LastLogin(login).isNull());
    // Staff keys stored for the role never reach a party session.
    EXPECT_EQ(gPermissions, (PermissionMap{{"PARTY_DASHBOARD_VIEW", true},
                                           {"PARTY_PAYMENT_MAKE", true},
                                           {"LOGOUT_ACTION", true}}));
    EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("PARTY_PAYMENT_MAKE")));
    // The first two keys are stored for the role and the third is not; all three must come out
    // refused.
    for (const char* staffKey : {"PARTY_VIEW", "PARTYUSER_MANAGE", "COMMISSION_VIEW"})
        EXPECT_FALSE(mdlPermission::IsActionAllowed(QString::fromLatin1(staffKey))) << staffKey;

    // Logout leaves nothing of the party behind.
    ClearSession();
    EXPECT_EQ(gPartyID, 0);
    EXPECT_EQ(gPartyRoleID, 0);
    EXPECT_TRUE(gPermissions.isEmpty());
    EXPECT_EQ(gLoginScope, "");
}

TEST_F(PartyAuthTest, EveryRefusalIsTheSameAndLeavesTheSessionAsItWas)
{
    const int other = AddTenant("OTHER");
    // This login is correct in itself. It fails once because its tenant has no active flag, and
    // once because ADMIN1 is not the tenant that owns it.
    AddLogin(AddParty(QStringLiteral("FAR AWAY"), false, other), QStringLiteral("farah"), QStringLiteral("Secret 1"), 0, 1,
             other);
    // A NULL flag on a tenant counts as not active, unlike a NULL flag on a login, with which
    // carol signs in below.
    Exec("UPDATE tbl_Tenant SET IsActive = NULL WHERE TenantID = ?", {other});
    const int sleeping = AddLogin(party, QStringLiteral("bob"), QStringLiteral("Secret 1"), portalRole, 0);
    // Each case has one thing wrong, so a pass proves that very check. The last two show that the
    // password is compared exactly: neither a changed letter case nor an added blank is forgiven.
    const struct {
        const char* name;
        QString code;
        QString user;
        QString password;
    } cases[] = {
        {"unknown tenant", "NOPE", "alice", "Secret 1"},
        {"tenant without an active flag", "OTHER", "farah", "Secret 1"},
        {"login of another tenant", "ADMIN1", "farah", "Secret 1"},
        {"unknown user", "ADMIN1", "nobody", "Secret 1"},
        {"inactive login", "ADMIN1", "bob", "Secret 1"},
        {"wrong password", "ADMIN1", "alice", "Secret 2"},
        {"letter case differs", "ADMIN1", "alice", "secret 1"},
        {"trailing blank", "ADMIN1", "alice", "Secret 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from a fresh staff session, so a change made by one case cannot hide in
        // the next.
        SignInTenant();
        // A marker key: a sign-in that cleared or refilled the permissions before refusing would
        // lose it.
        gPermissions = {{QStringLiteral("KEEP"), true}};
        // The refusals share one text, so without this reset a call that wrote no message would
        // pass on the text of the case before.
        message = QStringLiteral("stale");
        EXPECT_FALSE(mdlPartyAuth::PartyLogin(c.code, c.user, c.password, &message));
        EXPECT_EQ(message, kRefusal);
        EXPECT_EQ(gLoginScope, "TENANT");
        EXPECT_EQ(gTenantID, tenant);
        EXPECT_EQ(gUserID, user);
        EXPECT_EQ(gBranchID, branch);
        EXPECT_EQ(gPartyID, 0);
        EXPECT_EQ(gPermissions, (PermissionMap{{"KEEP", true}}));
    }
    // Alice failed on her password and bob on his flag; neither attempt may count as a login.
    EXPECT_TRUE(LastLogin(login).isNull());
    EXPECT_TRUE(LastLogin(sleeping).isNull());
}

// Role 0 and role NULL both mean no role, and a NULL active flag on the login counts as active.
// Such a login gets three fixed screens and the logout key instead of the keys of a role.
TEST_F(PartyAuthTest, LoginsWithoutARoleOrFlagOpenTheThreeDefaultScreens)
{
    for (const QVariant& role : {QVariant(0), QVariant()}) {
        // The name must be free again for the second pass, since a user name can be used only once
        // within a tenant.
        Exec("DELETE FROM tbl_PartyUser WHERE Username = 'carol'");
        AddLogin(party, QStringLiteral("carol"), QStringLiteral("Secret 1"), role, QVariant());
        ASSERT_TRUE(SignIn(QStringLiteral("carol"))) << message.toStdString();
        EXPECT_EQ(gPartyRoleID, 0);
        EXPECT_EQ(gPermissions, (PermissionMap{{"PARTY_DASHBOARD_VIEW", true},
                                               {"PARTY_STATEMENT_VIEW", true},
                                               {"PARTY_PROFILE_EDIT", true},
                                               {"LOGOUT_ACTION", true}}));
        EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("PARTY_STATEMENT_VIEW")));
        EXPECT_FALSE(mdlPermission::IsActionAllowed(QStringLiteral("PARTY_PAYMENT_MAKE")));
    }
}

// The party stays signed in while its rows change. IsActionAllowed must then say no although
// gPermissions still holds the key, so the answer has to come from the rows as they are now.
TEST_F(PartyAuthTest, WithdrawnRightsCountAtTheNextTest)
{
    const QString key = QStringLiteral("PARTY_PAYMENT_MAKE");
    const struct {
        const char* name;
        const char* change;
    } cases[] = {
        {"key withdrawn", "DELETE FROM tbl_PartyPermission WHERE ActionKey = 'PARTY_PAYMENT_MAKE'"},
        {"role made inactive", "UPDATE tbl_PartyRole SET IsActive = 0"},
        {"login deactivated", "UPDATE tbl_PartyUser SET IsActive = 0"},
        {"login deleted", "DELETE FROM tbl_PartyUser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass rebuilds login, key and role, because the case before has deleted or switched
        // off one of them.
        Exec("DELETE FROM tbl_PartyUser");
        Exec("DELETE FROM tbl_PartyPermission");
        Exec("UPDATE tbl_PartyRole SET IsActive = 1");
        Exec("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
             {tenant, portalRole, key});
        AddLogin(party, QStringLiteral("alice"), QStringLiteral("Secret 1"), portalRole);
        ASSERT_TRUE(SignIn());
        // Checked before the change too, so the later refusal can only be due to the change.
        ASSERT_TRUE(mdlPermission::IsActionAllowed(key));
        Exec(c.change);
        EXPECT_FALSE(mdlPermission::IsActionAllowed(key));
        EXPECT_TRUE(gPermissions.value(key)); // the dictionary alone does not decide
    }
}

TEST_F(PartyAuthTest, StaffScreensRefuseAPartySession)
{
    ASSERT_TRUE(SignIn());
    for (const char* menuKey : {"PARTY_USER_MGT", "PARTY_PERM_MGT", "COMMISSION_MGT"}) {
        SCOPED_TRACE(menuKey);
        // The right check below judges all recorded messages, so those of the previous row must go
        // first.
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(menuKey), nullptr);
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
    }
}

TEST_F(PartyAuthTest, TheLoginFormSignsAPartyIn)
{
    // The padded, lower-case tenant code and the padded user name are accepted on this path; the
    // password is given exactly.
    mdlAuth::LoginRequest request{mdlAuth::LoginType::Party, QStringLiteral(" admin1 "), QStringLiteral(" alice "),
                                  QStringLiteral("Secret 1")};
    EXPECT_TRUE(mdlAuth::SignIn(request).ok);
    EXPECT_EQ(gLoginScope, "PARTY");
    request.password = QStringLiteral("wrong");
    const mdlAuth::SignInResult refused = mdlAuth::SignIn(request);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, kRefusal);
    EXPECT_TRUE(refused.clearPassword);
}

TEST_F(PartyAuthTest, CreatePartyLoginRules)
{
    const int other = AddTenant("OTHER");
    // The user name is measured without its outer blanks: "ab " has three characters but counts as
    // two. Names are compared without regard to case, and an inactive login still holds its name.
    const struct {
        const char* name;
        QString username;
        QString password;
        QString refusal;
    } cases[] = {
        {"two letters and a blank", "ab ", "Secret 1", "Username must be at least 3 characters"},
        {"five characters", "dora", "12345", "Password must be at least 6 characters"},
        {"six blanks", "dora", "      ", "Password must be at least 6 characters"},
        {"taken, another case", "ALICE", "Secret 1", "Username already exists for this tenant"},
        {"taken by an inactive login", "bob", "Secret 1", "Username already exists for this tenant"},
    };
    AddLogin(party, QStringLiteral("bob"), QStringLiteral("Secret 1"), 0, 0);
    const int before = Count("SELECT COUNT(*) FROM tbl_PartyUser");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // CreateLogin returns the new id, or 0 with the reason in message.
        EXPECT_EQ(mdlPartyUser::CreateLogin(party, c.username, c.password, 0, false, &message), 0);
        EXPECT_EQ(message, c.refusal);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyUser"), before);

    // Two logins of one password keep different hashes, and each verifies.
    const int first = mdlPartyUser::CreateLogin(party, QStringLiteral(" dora "), QStringLiteral(" pass "), 0, false, &message);
    // A party of another tenant is not this tenant's to give a login.
    EXPECT_EQ(mdlPartyUser::CreateLogin(AddParty(QStringLiteral("FAR AWAY"), false, other), QStringLiteral("farah"),
                                             QStringLiteral("Secret 1"), 0, false, &message),
              0);
    EXPECT_EQ(message, "Party not found");
    const int otherParty = AddParty(QStringLiteral("NEAR BY"), false, other);
    // Rights are stored per tenant, so the same role needs the key again in the other tenant
    // before a login can be created there.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'PARTYUSER_MANAGE', 1)",
         {other, gRoleID});
    // From here the session belongs to the other tenant, where the name " dora " is still free.
    // The later queries therefore go by id or by the fixture's own tenant.
    gTenantID = other;
    const int second =
        mdlPartyUser::CreateLogin(otherParty, QStringLiteral(" dora "), QStringLiteral(" pass "), 0, false, &message);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0) << message.toStdString();
    const QString hashA = ExecScalar(QStringLiteral("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?"), {first}).toString();
    const QString hashB = ExecScalar(QStringLiteral("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?"), {second}).toString();
    EXPECT_NE(hashA, hashB);
    EXPECT_TRUE(VerifyPassword(QStringLiteral(" pass "), hashA));
    EXPECT_TRUE(VerifyPassword(QStringLiteral(" pass "), hashB));
    // The blanks around the name are kept as typed, although the length check ignores them.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Username FROM tbl_PartyUser WHERE PartyUserID = ?"), {first}), " dora ");

    // The index refuses a duplicate that passed the count meanwhile.
    QString error;
    // A direct insert passes by CreateLogin, so only the database can refuse it; it does so
    // although the letter case differs.
    EXPECT_FALSE(gConn.Execute(QStringLiteral("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username) VALUES (?, ?, ?)"),
                               {tenant, party, QStringLiteral(" DORA ")}, &error));
}

// A party is pooled when a collection setup, a donation campaign or a relief campaign names it as
// SystemPartyID. One of each kind is set up here.
TEST_F(PartyAuthTest, APartyVillageCarePoolsRowsOnTakesNoLogin)
{
    const int collections = AddParty(QStringLiteral("VillageCare Collections"));
    const int donors = AddParty(QStringLiteral("Donors: GENERAL FUND"));
    const int relief = AddParty(QStringLiteral("Relief Beneficiaries: WINTER"));
    Exec("INSERT INTO tbl_VC_CollectionConfig (TenantID, SystemPartyID) VALUES (?, ?)", {tenant, collections});
    Exec("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, SystemPartyID) VALUES (?, 'GENERAL FUND', ?)",
         {tenant, donors});
    Exec("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, SystemPartyID) VALUES (?, 'WINTER', ?)",
         {tenant, relief});
    gTenantID = tenant;
    for (const int pooled : {collections, donors, relief}) {
        QString refusal;
        // The id in the name, as in pool7, keeps the names distinct and long enough, so that
        // neither rule on names can be the cause of the refusal.
        EXPECT_EQ(mdlPartyUser::CreateLogin(pooled, QStringLiteral("pool%1").arg(pooled),
                                                 QStringLiteral("Secret 1"), 0, false, &refusal),
                  0);
        EXPECT_TRUE(refusal.contains(QStringLiteral("takes no login"))) << refusal.toStdString();
    }
    // An empty text means that the party may have a login.
    EXPECT_EQ(mdlPartyAuth::PooledPartyRefusal(tenant, party), "");

    // A login made on a pooled party before this rule opens nothing.
    AddLogin(donors, QStringLiteral("donor"), QStringLiteral("Secret 1"), portalRole);
    // Password, flag and role are all in order, so it is the party that closes the door. The
    // message then names that party instead of using the common refusal text.
    EXPECT_FALSE(SignIn(QStringLiteral("donor")));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Donors: GENERAL FUND\" pools the rows"))) << message.toStdString();
    EXPECT_EQ(gPartyID, 0);
    EXPECT_NE(gLoginScope, "PARTY");
}

// Four kinds of session are tried: alice with a role, amina tied to a family instead of a party,
// carol without a role, and dave whose role holds the dashboard only. None has LOGOUT_ACTION given
// to it here.
TEST_F(PartyAuthTest, EveryPortalSessionCanSignOut)
{
    const int family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName) VALUES (?, 'T7', 'AMINA HOUSE')",
                              {tenant}, "FamilyID");
    Insert("INSERT INTO tbl_PartyUser (TenantID, VCFamilyID, Username, PasswordHash, IsActive) VALUES (?, ?, 'amina', ?, 1)",
           {tenant, family, HashPassword(QStringLiteral("Secret 1"))}, "PartyUserID");
    AddLogin(party, QStringLiteral("carol"), QStringLiteral("Secret 1"), 0);
    const int plain = AddPartyRole(QStringLiteral("VIEWER"), {"PARTY_DASHBOARD_VIEW"});
    AddLogin(party, QStringLiteral("dave"), QStringLiteral("Secret 1"), plain);
    for (const char* user : {"alice", "amina", "carol", "dave"}) {
        SCOPED_TRACE(user);
        ASSERT_TRUE(SignIn(QString::fromLatin1(user))) << message.toStdString();
        EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("LOGOUT_ACTION")));
        const QList<mdlMenu::ToolbarButton> buttons = mdlMenu::LoadToolbarButtons();
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                                [](const mdlMenu::ToolbarButton& b) { return b.key == "TOOLBAR_LOGOUT"; }));
        // Even a login switched off meanwhile leaves its session the way out.
        Exec("UPDATE tbl_PartyUser SET IsActive = 0 WHERE Username = ?", {QString::fromLatin1(user)});
        EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("LOGOUT_ACTION")));
        EXPECT_FALSE(mdlPermission::IsActionAllowed(QStringLiteral("PARTY_DASHBOARD_VIEW")));
        Exec("UPDATE tbl_PartyUser SET IsActive = 1 WHERE Username = ?", {QString::fromLatin1(user)});
        ClearSession();
    }
}

TEST_F(PartyAuthTest, AFamilysPortalSignsOutFromItsToolbar)
{
    const int family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName) VALUES (?, 'T7', 'AMINA HOUSE')",
                              {tenant}, "FamilyID");
    Insert("INSERT INTO tbl_PartyUser (TenantID, VCFamilyID, Username, PasswordHash, IsActive) VALUES (?, ?, 'amina', ?, 1)",
           {tenant, family, HashPassword(QStringLiteral("Secret 1"))}, "PartyUserID");
    ASSERT_TRUE(SignIn(QStringLiteral("amina"))) << message.toStdString();
    // Logging out may delete the frame. QPointer turns null when that happens, so the check
    // further down never touches a deleted object.
    QPointer<fraMain> frame = new fraMain;
    frame->show();
    QAction* logout = nullptr;
    for (QAction* a : frame->findChild<QToolBar*>(QStringLiteral("tbMain"))->actions())
        if (a->data().toString() == QLatin1String("TOOLBAR_LOGOUT"))
            logout = a;
    ASSERT_TRUE(logout);
    msgs.Clear();
    // The answer must be waiting before the trigger, because the question is asked while the
    // action runs.
    msgs.answers = {MsgResult::Yes};
    logout->trigger();
    // Objects given to deleteLater go only when their event is delivered, and no event loop is
    // running here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.texts, QStringList{"Are you sure you want to logout?"});
    EXPECT_TRUE(frame.isNull() || !frame->isVisible());
    EXPECT_EQ(gLoginScope, "");
    EXPECT_EQ(gTenantID, 0);
    // A login form left open by the logout would otherwise stay among the top-level widgets for
    // later tests.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmLogin*>(w))
            w->close();
}
