/*
 * Checks how mdlPermission answers whether an action is allowed, for tenant roles, the system
 * administrator and party users. The fixture writes grants into tbl_ActionPermission and sets the
 * login globals, and each test then decides whether the cache is loaded. To tell a cached answer
 * from one read at the moment of asking, tests change the table behind the cache or arm gConn to
 * fail its next statement. The login, the permission dictionary and the cache are shared state, so
 * SetUp resets what it relies on before signing in.
 */
#include "DbFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

using namespace mdlPermission;

namespace {

constexpr int kTenant = 7;
constexpr int kRole = 5;
constexpr int kOtherRole = 6;

class PermissionTest : public DbTest {
protected:
    // The cache and gPermissions outlive a single test, so both are emptied first. The grants of
    // kRole cover the stored states 1, NULL and 0, and the cache stays unloaded until a test loads
    // it.
    void SetUp() override
    {
        DbTest::SetUp();
        ClearActionPermissions();
        gPermissions.clear();
        Allow(kRole, "ACCOUNTHEAD_ADD", 1);
        Allow(kRole, "RECEIPT_EDIT", QVariant());
        Allow(kRole, "ROLE_VIEW", 0);
        Allow(kOtherRole, "ROLE_VIEW", 1);
        SignInAs("TENANT", kRole);
    }

    // An empty QVariant stores NULL, which is different from a stored 0 but has to refuse just the
    // same.
    static void Allow(int role, const char* key, const QVariant& allowed)
    {
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                  "VALUES (?, ?, ?, ?)",
                                  {kTenant, role, QString::fromLatin1(key), allowed}));
    }

    // Sets the globals only: it loads no cache and leaves gUserID and gPartyRoleID alone, so party
    // tests set those themselves.
    static void SignInAs(const char* scope, int role)
    {
        gLoginScope = QString::fromLatin1(scope);
        gTenantID = kTenant;
        gRoleID = role;
    }

    // True when no statement ran since it was armed.
    static bool NoStatementRan()
    {
        // The probe fails only if the armed failure is still waiting. Had an earlier statement
        // used it up, SELECT 1 would succeed and the result would be false. Disarming afterwards
        // keeps the failure from a later statement.
        const bool armedFailureStillPending = !gConn.Execute("SELECT 1");
        gConn.FailNthStatement(0);
        return armedFailureStillPending;
    }
};

} // namespace

TEST_F(PermissionTest, LoadedCacheAnswersForTheCurrentRoleWithoutTheDatabase)
{
    LoadActionPermissions(gRoleID);
    // Armed after the load, since loading needs the database itself.
    gConn.FailNthStatement(1);
    // In order: a granted key, the same key in other case, a NULL grant, a stored 0 and a key with
    // no row.
    const std::pair<const char*, bool> cases[] = {
        {"ACCOUNTHEAD_ADD", true}, {"AccountHead_ADD", true}, {"RECEIPT_EDIT", false},
        {"ROLE_VIEW", false},      {"NOT_A_KEY", false},
    };
    for (const auto& [key, allowed] : cases) {
        EXPECT_EQ(IsActionAllowed(key), allowed) << key;
        // Naming the current role explicitly has to use the cache as well.
        EXPECT_EQ(IsActionAllowed(key, kRole), allowed) << key;
    }
    EXPECT_TRUE(NoStatementRan());
}

TEST_F(PermissionTest, DatabaseDecidesForOtherRolesWithoutCacheAndInHasActionPermission)
{
    LoadActionPermissions(gRoleID);
    // The cache holds role 5, where ROLE_VIEW is 0; the true answer can only come from the row of
    // role 6.
    EXPECT_TRUE(IsActionAllowed("ROLE_VIEW", kOtherRole));

    // Granted after the load: the cache keeps refusing until it is loaded again.
    Allow(kRole, "RECEIPT_ADD", 1);
    EXPECT_FALSE(IsActionAllowed("RECEIPT_ADD"));
    EXPECT_TRUE(HasActionPermission("RECEIPT_ADD"));
    EXPECT_FALSE(HasActionPermission("RECEIPT_EDIT"));

    // Without a cache the table is asked, so the new grant counts at once and the NULL grant still
    // refuses.
    ClearActionPermissions();
    EXPECT_TRUE(IsActionAllowed("RECEIPT_ADD"));
    EXPECT_FALSE(IsActionAllowed("RECEIPT_EDIT"));
    LoadActionPermissions(gRoleID);
    EXPECT_TRUE(IsActionAllowed("RECEIPT_ADD"));

    // A cache of another role or tenant never answers for this login.
    gRoleID = kOtherRole;
    // The cache was loaded for role 5 and would refuse; role 6 is granted this key in the table.
    EXPECT_TRUE(IsActionAllowed("ROLE_VIEW"));
    // When the read fails, the answer is a refusal, even for a right that was granted a moment
    // ago.
    gConn.FailNthStatement(1);
    EXPECT_FALSE(IsActionAllowed("ROLE_VIEW"));
    gConn.FailNthStatement(0);
}

// A right that moves money or stock, taken from the role while its user is signed in, holds at
// the next ask; the rest (what the menu shows) follows at the next sign-in.
TEST_F(PermissionTest, RightsThatMoveMoneyOrStockAreReadAtEachAsk)
{
    // The flag tells whether the key is read at each ask. The last four hold similar words, such
    // as PAYMENT in PAYMENTLIST_VIEW or POST in POSTERMINAL_OPEN, and must still come from the
    // cache.
    const std::pair<const char*, bool> cases[] = {
        {"SALESINVOICE_POST", true}, {"COMMISSION_PAY", true},  {"TICKET_REFUND_PAY", true},
        {"POS_REFUND", true},        {"STOCKTAKE_APPROVE", true}, {"TICKET_SETTLEMENT", true},
        {"POSSALE_PAYMENT", true},   {"VCLOAN_REPAY", true},    {"PAYMENTLIST_VIEW", false},
        {"POSTERMINAL_OPEN", false}, {"REFUND_REPORT_VIEW", false}, {"PRODUCT_EDIT", false},
    };
    for (const auto& [key, readAtEachAsk] : cases)
        Allow(kRole, key, 1);
    LoadActionPermissions(gRoleID);
    // Now the cache says 1 and the table 0, so the answer shows its source: SALESINVOICE_POST
    // turns false, PRODUCT_EDIT stays true.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_ActionPermission SET IsAllowed = 0 WHERE TenantID = ? AND RoleID = ?",
                              {kTenant, kRole}));
    for (const auto& [key, readAtEachAsk] : cases)
        EXPECT_EQ(IsActionAllowed(key), !readAtEachAsk) << key;
}

TEST_F(PermissionTest, CacheOfRoleZeroRefusesEverything)
{
    gRoleID = 0;
    LoadActionPermissions(0);
    EXPECT_FALSE(IsActionAllowed("ACCOUNTHEAD_ADD"));
    EXPECT_FALSE(HasActionPermission("ACCOUNTHEAD_ADD"));
}

TEST_F(PermissionTest, SystemAdministratorMayDoEverything)
{
    // The grants of SetUp belong to roles 5 and 6, so nothing stored helps here. Even an empty or
    // unknown key is allowed, and so is ROLE_VIEW asked for role 5, where a 0 is stored.
    SignInAs("SUPER", 0);
    LoadActionPermissions(0);
    for (const char* key : {"", "role_view", "NOT_IN_ANY_CATALOGUE"}) {
        EXPECT_TRUE(IsActionAllowed(key)) << key;
        EXPECT_TRUE(IsActionAllowed(key, kRole)) << key;
        EXPECT_TRUE(HasActionPermission(key)) << key;
    }
}

TEST_F(PermissionTest, PartyUsersAnswerFromTheirLoginAndRoleAsTheyStandNow)
{
    SignInAs("PARTY", 0);
    gPartyRoleID = 3;
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PartyRole (PartyRoleID, TenantID, RoleName, IsActive) VALUES (3, ?, 'R', 1)",
                              {kTenant}));
    // IsActive is NULL here, and the grant below still holds, so only an explicit value could
    // switch the user off.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PartyUser (PartyUserID, TenantID, PartyID, Username, PartyRoleID, IsActive) "
                              "VALUES (7, ?, 1, 'p', 3, NULL)",
                              {kTenant}));
    gUserID = 7;
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) "
                              "VALUES (?, 3, 'PARTY_STATEMENT_VIEW', 1), (?, 3, 'PARTY_VIEW', 1)",
                              {kTenant, kTenant}));
    // PARTY_PROFILE_EDIT stands in the dictionary only, while PARTY_VIEW stands in both the
    // dictionary and the table; neither may be granted.
    gPermissions = {{"PARTY_PROFILE_EDIT", true}, {"PARTY_VIEW", true}};
    EXPECT_TRUE(IsActionAllowed("PARTY_STATEMENT_VIEW"));
    EXPECT_FALSE(IsActionAllowed("PARTY_PROFILE_EDIT")); // the dictionary alone does not grant
    EXPECT_FALSE(IsActionAllowed("PARTY_VIEW"));         // a staff key, whatever is stored
    // The same key was allowed just before, so a refusal now shows that the answer was not
    // remembered.
    gConn.FailNthStatement(1);
    EXPECT_FALSE(IsActionAllowed("PARTY_STATEMENT_VIEW"));
}

TEST_F(PermissionTest, RolePermissionsGiveFourKeysPerModule)
{
    // Three rows that differ in tenant or role: the own one, the same role number under tenant 99,
    // and another role of this tenant.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, CanEdit, CanDelete) "
                              "VALUES (?, ?, 'Accounts', 1, 1, 0, NULL), (?, ?, 'Accounts', 1, 0, 0, 0), "
                              "(?, ?, 'Stock', 1, 1, 1, 1)",
                              {kTenant, kRole, 99, kRole, kTenant, kOtherRole}));
    LoadRolePermissions(kRole);
    // The whole map is compared, so a Stock key from the other role would fail it. The NULL in
    // CanDelete becomes false instead of leaving the key out.
    EXPECT_EQ(gPermissions, (PermissionMap{{"Accounts_VIEW", true}, {"Accounts_ADD", true},
                                           {"Accounts_EDIT", false}, {"Accounts_DELETE", false}}));
    EXPECT_TRUE(msgs.texts.isEmpty());
}
