/*
 * Works through the screens for portal logins, portal roles and role permissions, and checks the
 * tables, the audit log and the messages after each step. The login tests share a party and a role
 * that are inserted before their screen opens; rows added later need the screen to be opened
 * again. Refused input must leave no login, flag or audit row behind, and passwords must not
 * appear in messages. listName tells the row helpers which list to search, so it is set before
 * they are used.
 */
#include "PortalFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

class PartyUserScreenTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        Grant({"PARTYUSER_MANAGE"});
        // Inserted before the screen opens, so that the party and the role are there when its
        // boxes are filled.
        party = AddParty(QStringLiteral("ACME TRAVEL"));
        AddPartyRole(QStringLiteral("CUSTOMER"), {});
        listName = "lvwUsers";
        ASSERT_TRUE(OpenMenuRow("PARTY_USER_MGT"));
    }
    void Create(const QString& username, const QString& password, bool autoReceipt)
    {
        Choose("cmbParty", QStringLiteral("ACME TRAVEL [ACM]"));
        Type("txtUsername", username);
        Type("txtPassword", password);
        // Set after the party is chosen, because choosing a party puts that party's own flag into
        // this box and would overwrite an earlier value.
        Control<QCheckBox>("chkAutoReceipt")->setChecked(autoReceipt);
        Click("cmdSave");
    }
    int Logins() const { return Count("SELECT COUNT(*) FROM tbl_PartyUser WHERE TenantID = ?", {tenant}); }
    bool MessagesMention(const QString& secret) const
    {
        // Looks for the secret as a part of a message, so a password inside a longer sentence is
        // found too.
        return std::any_of(msgs.texts.begin(), msgs.texts.end(), [&](const QString& t) { return t.contains(secret); });
    }
    int party = 0;
};

} // namespace

TEST_F(PartyUserScreenTest, CreatesALoginWithThePartysFlagAndNoPasswordShown)
{
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), "CUSTOMER");

    Click("cmdGenerate");
    const QString generated = Control<QLineEdit>("txtPassword")->text();
    // Eight capitals and digits without I, O, 0 and 1, which are easily confused when read aloud
    // or copied by hand.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-HJ-NP-Z2-9]{8}$")).match(generated).hasMatch()) << generated.toStdString();

    Create(QStringLiteral("alice@acme"), generated, true);
    EXPECT_EQ(Logins(), 1);
    // The flag belongs to the party and not to the login, so it is read from the party's row.
    EXPECT_EQ(Count("SELECT AutoReceipt FROM tbl_Party WHERE PartyID = ?", {party}), 1);
    // The audit reference is compared with the party's ID; the login itself is named in the
    // description.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyUser' AND Action = 'CREATE' "
                    "AND NewRefID = ? AND Description = 'Party user created: alice@acme'",
                    {party}),
              1);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Party user created successfully!")));
    EXPECT_FALSE(MessagesMention(generated));
    // The next login is made from an empty box, not on the last party and its flag.
    EXPECT_EQ(Control<QComboBox>("cmbParty")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentIndex(), 0);
    EXPECT_FALSE(Control<QCheckBox>("chkAutoReceipt")->isChecked());
    // Searches the descriptions of the whole audit log, not only those of logins, for the
    // generated password.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description LIKE ?", {QStringLiteral("%") + generated + "%"}), 0);
    ASSERT_TRUE(Row(QStringLiteral("alice@acme"), 2));
    EXPECT_EQ(Row(QStringLiteral("alice@acme"), 2)->text(3), "CUSTOMER");
    EXPECT_EQ(Row(QStringLiteral("alice@acme"), 2)->text(6), "Never");

    // Choosing the party shows its flag, so a further login keeps it.
    Choose("cmbParty", QStringLiteral("ACME TRAVEL [ACM]"));
    // Saving writes the box back to the party. If it stayed unticked here, the login for bob would
    // turn the flag from 1 to 0 without anyone asking for it.
    EXPECT_TRUE(Control<QCheckBox>("chkAutoReceipt")->isChecked());
    Type("txtUsername", QStringLiteral("bob@acme"));
    Type("txtPassword", QStringLiteral("Secret 1"));
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT AutoReceipt FROM tbl_Party WHERE PartyID = ?", {party}), 1);
}

TEST_F(PartyUserScreenTest, BadInputSavesNothing)
{
    AddLogin(party, QStringLiteral("taken"), QStringLiteral("Secret 1"));
    // TAKEN collides with the login "taken", so user names are compared without regard to case.
    // The blank password has eight characters and would pass a plain length check, but blanks
    // alone do not count.
    const struct {
        const char* name;
        QString username;
        QString password;
        QString refusal;
    } cases[] = {
        {"short user name", "ab", "Secret 1", "Username must be at least 3 characters"},
        {"taken user name", "TAKEN", "Secret 1", "Username already exists for this tenant"},
        {"short password", "carol", "12345", "Password must be at least 6 characters"},
        {"blank password", "carol", "        ", "Password must be at least 6 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        Create(c.username, c.password, true);
        EXPECT_EQ(msgs.texts, QStringList{c.refusal});
    }
    // Only the login inserted above is there. The flag was ticked in all the cases and is still 0,
    // so the party is not touched until the login is accepted.
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(Count("SELECT AutoReceipt FROM tbl_Party WHERE PartyID = ?", {party}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyUser'"), 0);

    for (const char* button : {"cmdResetPwd", "cmdToggleActive"}) {
        msgs.Clear();
        Click(button);
        EXPECT_EQ(msgs.texts, QStringList{"Select a user first"});
    }
}

TEST_F(PartyUserScreenTest, APartyVillageCarePoolsRowsOnIsRefusedAndItsFamilyTakesALoginOfItsOwn)
{
    const int pooled = AddParty(QStringLiteral("Donors: GENERAL FUND"));
    // The campaign row points to the party through SystemPartyID, the link that makes it a pooled
    // party.
    Exec("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, SystemPartyID) VALUES (?, 'GENERAL FUND', ?)",
         {tenant, pooled});
    // The form was opened by the set-up before this party existed, so it is closed and opened
    // again to list it.
    CloseWorkspaceForm();
    ASSERT_TRUE(OpenMenuRow("PARTY_USER_MGT"));
    auto* parties = Control<QComboBox>("cmbParty");
    // Chosen by its ID, so the test does not depend on how the label is put together.
    parties->setCurrentIndex(parties->findData(pooled));
    Type("txtUsername", QStringLiteral("donor@society"));
    Type("txtPassword", QStringLiteral("Secret 1"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"\"Donors: GENERAL FUND\" pools the rows of many families and donors of Village "
                                      "Care, so it takes no login: whoever signed in on it would see everyone's rows. "
                                      "Give the family its own login (Or Family)."});
    EXPECT_EQ(Logins(), 0);

    // The donor's family takes a login of its own, with no party; the party and a family together are refused.
    const int family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName) VALUES (?, 'T7', 'AMINA HOUSE')",
                              {tenant}, "FamilyID");
    CloseWorkspaceForm();
    ASSERT_TRUE(OpenMenuRow("PARTY_USER_MGT"));
    Choose("cmbFamily", QStringLiteral("T7 - AMINA HOUSE"));
    Choose("cmbParty", QStringLiteral("ACME TRAVEL [ACM]"));
    Type("txtUsername", QStringLiteral("donor@society"));
    Type("txtPassword", QStringLiteral("Secret 1"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Choose a party or a family, not both"});
    // Index -1 takes the party back. The refusal kept the family, user name and password in their
    // boxes, so the second save needs nothing typed again.
    Control<QComboBox>("cmbParty")->setCurrentIndex(-1);
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Party user created successfully!")));
    // A family login stores the family and leaves the party null, so it cannot reach the rows of a
    // party.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyUser WHERE TenantID = ? AND VCFamilyID = ? AND PartyID IS NULL "
                    "AND Username = 'donor@society'",
                    {tenant, family}),
              1);
    ASSERT_TRUE(Row(QStringLiteral("Family T7 AMINA HOUSE"), 1));
}

TEST_F(PartyUserScreenTest, ResetAndToggleActOnTheClickedLogin)
{
    const int id = AddLogin(party, QStringLiteral("dave"), QStringLiteral("Secret 1"));
    ASSERT_TRUE(OpenMenuRow("PARTY_USER_MGT"));
    ClickRow(QStringLiteral("dave"), 2);

    // The two inputs answer the prompts for the new password and its repetition. They differ, so
    // the reset must stop there.
    msgs.inputs = {QStringLiteral("New pass 1"), QStringLiteral("New pass 2")};
    Click("cmdResetPwd");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Passwords do not match")));
    msgs.Clear();
    msgs.inputs = {QStringLiteral("New pass 1"), QStringLiteral("New pass 1")};
    Click("cmdResetPwd");
    EXPECT_FALSE(MessagesMention(QStringLiteral("New pass 1")));
    // Only the hash is stored, so the new password is checked by verifying it against the hash.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("New pass 1"),
                               ExecScalar(QStringLiteral("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?"), {id}).toString()));

    msgs.Clear();
    Click("cmdToggleActive");
    EXPECT_EQ(msgs.texts, QStringList{"Status toggled"});
    // AddLogin stored the login as active, so one toggle brings it from 1 to 0.
    EXPECT_EQ(Count("SELECT IsActive FROM tbl_PartyUser WHERE PartyUserID = ?", {id}), 0);
    // Two rows in all, one for the successful reset and one for the toggle; the reset with
    // differing passwords left none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyUser' AND OldRefID = ? "
                    "AND Action IN ('PWD_RESET', 'TOGGLE_ACTIVE')",
                    {id}),
              2);

    // Another workstation deleted the login meanwhile.
    Exec("DELETE FROM tbl_PartyUser WHERE PartyUserID = ?", {id});
    for (const char* button : {"cmdToggleActive", "cmdResetPwd", "cmdPermDelete"}) {
        SCOPED_TRACE(button);
        msgs.Clear();
        // Filled again on each pass, since the reset asks for the password before it finds out
        // that the login is gone.
        msgs.inputs = {QStringLiteral("New pass 3"), QStringLiteral("New pass 3")};
        Click(button);
        EXPECT_EQ(msgs.texts, QStringList{"Party user not found"});
    }
}

namespace {

class PartyRoleScreensTest : public PortalTest {
protected:
    void SetUp() override
    {
        PortalTest::SetUp();
        Grant({"PARTYROLE_MANAGE", "PARTYPERMISSION_MANAGE"});
    }
};

} // namespace

TEST_F(PartyRoleScreensTest, RolesAreSavedAndEditedWithTheirFlags)
{
    listName = "lvwRoles";
    ASSERT_TRUE(OpenMenuRow("PARTY_ROLE_MGT"));
    ExpectTidyLayout(form);
    msgs.Clear();
    // Saving with an empty name is tried first, while no role exists that could be changed by it.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Enter role name"});

    Type("txtRoleName", QStringLiteral("AGENTS"));
    Control<QCheckBox>("chkDefault")->setChecked(true);
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Saved")));
    ASSERT_TRUE(Row(QStringLiteral("AGENTS"), 1));
    EXPECT_EQ(Row(QStringLiteral("AGENTS"), 1)->text(2), "YES");

    // Clicking the row loads it for editing, so the next save renames that role. The count of 1
    // below shows that no second role was made.
    ClickRow(QStringLiteral("AGENTS"));
    Type("txtRoleName", QStringLiteral("SUB AGENTS"));
    Control<QCheckBox>("chkActive")->setChecked(false);
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRole WHERE TenantID = ?", {tenant}), 1);
    // The default flag was not touched in the edit and must survive both the new name and the
    // deactivation.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRole WHERE RoleName = 'SUB AGENTS' AND IsActive = 0 AND IsDefault = 1"), 1);
    EXPECT_EQ(Control<QLineEdit>("txtRoleName")->text(), "");
}

TEST_F(PartyRoleScreensTest, SelectAllStoresOnlyPortalKeys)
{
    // The role starts with a staff key among its permissions. Saving replaces the role's rows, so
    // this key must be gone afterwards.
    const int role = AddPartyRole(QStringLiteral("CUSTOMER"), {"PARTY_VIEW"});
    AddPartyRole(QStringLiteral("RETIRED"), {}, false);
    listName = "lvwPerms";
    ASSERT_TRUE(OpenMenuRow("PARTY_PERM_MGT"));
    ExpectTidyLayout(form);
    // Two roles exist, but the inactive one is not offered.
    EXPECT_EQ(Control<QComboBox>("cmbRole")->count(), 1);
    const QStringList offered = ColumnTexts(0);
    EXPECT_TRUE(offered.contains("PARTY_DASHBOARD_VIEW"));
    EXPECT_TRUE(offered.contains("LOGOUT_ACTION"));
    // Staff keys may begin with PARTY_ like the portal keys, so the prefix alone cannot decide
    // what is offered: PARTY_DASHBOARD_VIEW is in the list and PARTY_VIEW is not.
    for (const char* staffKey : {"PARTY_VIEW", "PARTY_ADD", "PARTYUSER_MANAGE", "INCOMING_REQUEST_VIEW"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(staffKey))) << staffKey;

    msgs.Clear();
    Click("cmdSelectAll");
    Click("cmdSave");
    const int stored = Count("SELECT COUNT(*) FROM tbl_PartyPermission WHERE TenantID = ? AND PartyRoleID = ?", {tenant, role});
    // One row for each offered key and none besides: the old PARTY_VIEW row neither stays nor adds
    // to the count.
    EXPECT_EQ(stored, offered.size());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyPermission WHERE ActionKey = 'PARTY_VIEW'"), 0);
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Permissions saved: %1 permission(s) for role 'CUSTOMER'").arg(stored));
    // One audit row covers the whole save, however many keys it stores.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PartyPermission' AND OldRefID = ?", {role}), 1);

    // A failed delete or insert keeps the role's rows as they were.
    Click("cmdClearAll");
    // One key is ticked, so a save that went through would leave one row, and one that kept its
    // delete but lost its insert would leave none. Only a full rollback gives the old count.
    List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    for (const int statement : {2, 3}) {
        gConn.FailNthStatement(statement);
        Click("cmdSave");
        // Switched off before counting, so that the failure cannot strike the query that checks
        // the result.
        gConn.FailNthStatement(0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyPermission WHERE PartyRoleID = ?", {role}), stored) << statement;
    }
}
