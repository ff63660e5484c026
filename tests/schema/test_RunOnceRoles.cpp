/*
 * Checks which roles and rights a tenant receives, and that seeding again adds what is missing
 * without overruling what is there. EnsureTenantDefaultRoles serves one tenant and
 * EnsureDefaultRoles all but tenant 0; the tests call one or both and read tbl_Role,
 * tbl_ActionPermission and tbl_Permission through the helpers. A right exists in three states,
 * which the expectations keep apart: allowed, denied by a row holding 0, and no row. SetUp creates
 * a tenant that has no roles until a test seeds it.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "schema/mdlDefaultRoles.h"

using namespace RunOnceFixture;

namespace {

// In the order of seeding, which the first test compares by ascending RoleID. Adding a role here
// also means raising the 11 expected elsewhere.
const QStringList kRoles = {"Administrator",  "Manager",           "Accountant",     "Accounts User",
                            "Cashier",        "Sales User",        "Inventory User", "Ticketing Manager",
                            "Ticketing User", "VC Manager",        "VC User"};

const QString kRolesOf = "SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ?";
// Adds the action rights and the module rights of a tenant in one number. The tenant has to be
// passed twice, once for each placeholder.
const QString kRowsOf = "SELECT (SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ?) "
                        "+ (SELECT COUNT(*) FROM tbl_Permission WHERE TenantID = ?)";

int RoleID(int tenant, const QString& name)
{
    // The name is compared without regard to case: a role stored as CASHIER is found as "Cashier",
    // which the test of existing roles depends on.
    return Count("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ? ORDER BY RoleID LIMIT 1", {tenant, name});
}

// -1: no row; otherwise the row's IsAllowed.
int Allowed(int tenant, const QString& role, const QString& key)
{
    // A role that does not exist also ends in -1, because no permission row matches it.
    return Count("SELECT IsAllowed FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND ActionKey = ?",
                 {tenant, RoleID(tenant, role), key});
}

// The four flags as "VAED" digits, or empty when the role has no row for the module.
QString Flags(int tenant, const QString& role, const QString& module)
{
    // The casts make the flags join as text instead of being added up. "1110", for example, means
    // view, add and edit but not delete.
    return Text("SELECT CAST(CanView AS TEXT) || CAST(CanAdd AS TEXT) || CAST(CanEdit AS TEXT) || CAST(CanDelete AS TEXT) "
                "FROM tbl_Permission WHERE TenantID = ? AND RoleID = ? AND ModuleName = ?",
                {tenant, RoleID(tenant, role), module});
}

// The flag is a QVariant so that a test can pass 1, 0 or, with an empty QVariant, NULL. The key is
// used as its own name, since no test looks at the name.
void AddKey(const QString& key, const QString& module, const QVariant& active)
{
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES (?, ?, ?, ?)",
                              {key, key, module, active}));
}

class RunOnceRolesTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because adding a tenant needs the test database it
        // prepares.
        DbTest::SetUp();
        tenant = AddTenant("ALPHA");
    }
    int tenant = 0;
};

} // namespace

TEST_F(RunOnceRolesTest, StandardRolesGetTheirDefaultRights)
{
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    QStringList names;
    auto rs = gConn.Query("SELECT RoleName FROM tbl_Role WHERE TenantID = ? ORDER BY RoleID", {tenant});
    // A failed query skips the loop and leaves the list empty, so it shows up as a mismatch with
    // the expected roles and not as a crash.
    for (; rs && !rs->Eof(); rs->MoveNext())
        names << rs->Text("RoleName");
    EXPECT_EQ(names, kRoles);

    struct Grant {
        const char* role;
        const char* key;
        int allowed;
    };
    // A right a role is not meant to have is expected as -1: seeding writes no row for it, so 0
    // remains the mark of a deliberate denial.
    const Grant grants[] = {
        {"Administrator", "TENANT_MANAGE", -1},  {"Administrator", "SALESINVOICE_POST", 1},
        {"Manager", "USER_VIEW", 1},             {"Manager", "USER_ADD", -1},
        {"Accountant", "PARTY_DELETE", 1},       {"Accountant", "SALESINVOICE_POST", 1},
        {"Accounts User", "PAYMENT_EDIT", 1},    {"Accounts User", "PAYMENT_DELETE", -1},
        {"Cashier", "BARCODE_VIEW", 1},          {"Cashier", "PRODUCT_EDIT", -1},
        {"Sales User", "SALESINVOICE_VIEW", 1},  {"Sales User", "SALESINVOICE_ADD", 1},
        {"Sales User", "SALESINVOICE_EDIT", 1},  {"Sales User", "SALESINVOICE_POST", -1},
        {"Sales User", "SALESORDER_DELETE", -1}, {"Inventory User", "PRODUCT_VIEW", 1},
        {"Ticketing User", "FLIGHTSCHEDULE_VIEW", 1}, {"VC User", "DASHBOARD_VIEW", 1},
    };
    for (const Grant& g : grants)
        EXPECT_EQ(Allowed(tenant, g.role, g.key), g.allowed) << g.role << " " << g.key;

    struct Right {
        const char* role;
        const char* module;
        const char* flags;
    };
    // The Cashier's empty string means that there is no row for the Sales module, which differs
    // from a row of "0000".
    const Right rights[] = {
        {"Administrator", "Admin", "1111"}, {"Manager", "Admin", "1000"},      {"Manager", "Inventory", "1110"},
        {"Accountant", "Sales", "1000"},    {"Ticketing Manager", "Accounts", "1100"}, {"VC User", "VillageCare", "1110"},
        {"Cashier", "Sales", ""},
    };
    for (const Right& r : rights)
        EXPECT_EQ(Flags(tenant, r.role, r.module), r.flags) << r.role << " " << r.module;
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(RunOnceRolesTest, ExistingRolesAndRowsKeepTheirValues)
{
    // Stored in capitals on purpose: seeding has to accept it as the Cashier and not add a second
    // role beside it.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'CASHIER')", {tenant}));
    const int cashier = RoleID(tenant, "Cashier");
    // An explicit denial of a key the Cashier normally gets. Seeding that overwrote existing rows
    // would turn the 0 into 1.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                              "VALUES (?, ?, 'PRODUCT_VIEW', 0)",
                              {tenant, cashier}));
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Changed between the two runs: the Manager is seeded with "1000" for Admin, so "1100" at the
    // end proves that module rights are not reset either.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_Permission SET CanAdd = 1 WHERE TenantID = ? AND RoleID = ? AND ModuleName = 'Admin'",
                              {tenant, RoleID(tenant, "Manager")}));
    const int rows = Count(kRowsOf, {tenant, tenant});

    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Still eleven, as the role in capitals counts as one of them and keeps its ID.
    EXPECT_EQ(Count(kRolesOf, {tenant}), 11);
    EXPECT_EQ(RoleID(tenant, "Cashier"), cashier);
    EXPECT_EQ(Allowed(tenant, "Cashier", "PRODUCT_VIEW"), 0);
    // The denial above does not stop seeding from adding a default key for which the role had no
    // row.
    EXPECT_EQ(Allowed(tenant, "Cashier", "BARCODE_VIEW"), 1);
    EXPECT_EQ(Flags(tenant, "Manager", "Admin"), "1100");
    EXPECT_EQ(Count(kRowsOf, {tenant, tenant}), rows) << "a second run adds nothing";
}

// A new tenant's Cashier sells, holds and resumes bills, opens and closes her shift and prints
// its X; what approves, voids, refunds, discounts, manages terminals or runs the Z is the
// manager's. A Cashier an earlier release gave every key of the till keeps them.
TEST_F(RunOnceRolesTest, TheCashierHoldsTheTillsKeysAndNoManagersKey)
{
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    QStringList keys;
    auto rs = gConn.Query("SELECT ActionKey FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND IsAllowed = 1",
                          {tenant, RoleID(tenant, "Cashier")});
    for (; rs && !rs->Eof(); rs->MoveNext())
        keys << rs->Text("ActionKey");
    // The query asks for no order, so the keys are sorted before the comparison. As the whole list
    // is compared, one key too many fails as surely as one missing.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"BARCODE_VIEW", "PARTY_VIEW", "POSRECEIPT_EMAIL", "POSRECEIPT_PRINT", "POSREPORT_XREPORT",
                                 "POSSALE_ADD", "POSSALE_HOLD", "POSSALE_PAYMENT", "POSSALE_RESUME", "POSSALE_VIEW",
                                 "POSTERMINAL_CLOSE", "POSTERMINAL_OPEN", "POS_DASHBOARD", "PRODUCT_VIEW", "STOCK_VIEW"}));
    // Keys withheld from the Cashier must still be held by somebody, so the Manager is checked for
    // them.
    for (const char* key : {"POSTERMINAL_MANAGE", "POSREPORT_ZREPORT", "POSSALE_VOID", "POSSALE_DISCOUNT"})
        EXPECT_EQ(Allowed(tenant, "Manager", key), 1) << key;

    const int earlier = AddTenant("EARLIER");
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'Cashier')", {earlier}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                              "VALUES (?, ?, 'POSSALE_VOID', 1), (?, ?, 'POSTERMINAL_MANAGE', 1)",
                              {earlier, RoleID(earlier, "Cashier"), earlier, RoleID(earlier, "Cashier")}));
    // The pass over all tenants meets a Cashier with two of the manager's keys. It takes neither
    // away and still adds the missing till keys, such as POSSALE_ADD.
    mdlDefaultRoles::EnsureDefaultRoles();
    EXPECT_EQ(Allowed(earlier, "Cashier", "POSSALE_VOID"), 1);
    EXPECT_EQ(Allowed(earlier, "Cashier", "POSTERMINAL_MANAGE"), 1);
    EXPECT_EQ(Allowed(earlier, "Cashier", "POSSALE_ADD"), 1);
}

// A new tenant's clerks can do the job of their role's name, and no more of the manager's:
// the Ticketing User issues the ticket invoice, the Inventory User writes stock off and
// transfers it, the VC User records collections and donations, the VC Manager cancels
// receipts. An earlier tenant's role that still stands as seeded gets the keys of its job
// too; one its administrator changed (a key denied) is not widened, and the tenant is told
// what it lacks; a role it lacks is made whole.
TEST_F(RunOnceRolesTest, EachClerkHoldsTheKeysOfItsJobUnlessItsAdministratorChangedTheRole)
{
    const int earlier = AddTenant("EARLIER");
    // Created without any rights. Such a role counts as unchanged and is filled up, unless a
    // denial is stored for it as in the next step.
    for (const char* role : {"Ticketing User", "Inventory User", "VC Manager"})
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)", {earlier, role}));
    // This single row with 0 marks the Inventory User as changed by its administrator, which turns
    // the expected result for its job keys from 1 to -1 at this tenant.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                              "VALUES (?, ?, 'PARTY_EDIT', 0)",
                              {earlier, RoleID(earlier, "Inventory User")}));
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Runs over both tenants. For the new one, seeded just before, it must change nothing; for the
    // earlier one it fills two of the three roles and creates those it lacks, such as the VC User.
    mdlDefaultRoles::EnsureDefaultRoles();
    const struct {
        const char* role;
        const char* key;
        int onNew;     // the new tenant's role
        int onEarlier; // the earlier tenant's role after the run-once pass
    } cases[] = {
        {"Ticketing User", "TICKET_INVOICE_CREATE", 1, 1},  {"Ticketing User", "TICKET_PRINT", 1, 1},
        {"Ticketing User", "TICKET_REFUND", -1, -1},        {"Ticketing User", "TICKET_INVOICE_DELETE", -1, -1},
        {"Inventory User", "STOCK_OUT", 1, -1},             {"Inventory User", "STOCK_TRANSFER", 1, -1},
        {"Inventory User", "STOCK_ADJUST", 1, -1},          {"Inventory User", "STOCKTAKE_APPROVE", -1, -1},
        {"Inventory User", "GRN_POST", -1, -1},             {"Inventory User", "PARTY_EDIT", 1, 0},
        {"VC User", "VCCOLLECTION_RECORD", 1, 1},           {"VC User", "VCDONATION_RECORD", 1, 1},
        {"VC User", "VCCOLLECTION_WAIVE", -1, -1},          {"VC User", "VCCHARGE_GENERATE", -1, -1},
        {"Sales User", "SALESINVOICE_POST", -1, -1},        {"Sales User", "CREDITNOTE_APPROVE", -1, -1},
        {"Manager", "CREDITNOTE_APPROVE", 1, 1},            {"Manager", "QUOTATION_APPROVE", 1, 1},
        {"Manager", "OPENING_BALANCE_ENTRY", 1, 1},         {"Inventory User", "STOCKLEVEL_REPORT", 1, -1},
        {"VC Manager", "RECEIPT_CANCEL", 1, 1},             {"VC User", "RECEIPT_CANCEL", -1, -1},
    };
    // Every key is checked at both tenants. STOCK_OUT, for example, is 1 for the new Inventory
    // User and -1 for the earlier one, while PARTY_EDIT keeps its 0 there.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.key);
        EXPECT_EQ(Allowed(tenant, c.role, c.key), c.onNew);
        EXPECT_EQ(Allowed(earlier, c.role, c.key), c.onEarlier);
    }
    const QString told = "SELECT Description FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'ROLE_LACKS_JOB_KEYS'";
    // The note names the keys the role still has no row for. PARTY_EDIT is not among them: it is
    // denied, but its row exists.
    EXPECT_EQ(Text(told, {earlier}), "The role \"Inventory User\" was changed here, so it was not given the keys of its job; "
                                     "it lacks: STOCK_IN, STOCK_OUT, STOCK_ADJUST, STOCK_TRANSFER, STOCKLEVEL_REPORT, "
                                     "REORDER_REPORT, SHOW_MARGIN. Give them under Admin > Roles if it should do that job.");
    // The new tenant's roles were complete, so no note is written for it.
    EXPECT_EQ(Text(told, {tenant}), "");
}

TEST_F(RunOnceRolesTest, ModuleGrantsFollowTheCatalogue)
{
    // An inactive key is granted to nobody by its module, whereas a NULL flag in the next line
    // counts as active and does reach the Manager.
    AddKey("POS_INACTIVE_VIEW", "POS", 0);
    AddKey("POS_UNSET_VIEW", "POS", QVariant());
    // A key in small letters must be recognised by its module and ending just like the others.
    AddKey("salesx_list", "SALES", 1);
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Added once the roles exist, to show that a later run hands new keys of a module to the roles
    // that hold the whole module: the Administrator and the Manager. The Cashier gets none, since
    // its till keys are listed one by one.
    AddKey("POS_LATER", "POS", 1);
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));

    struct Grant {
        const char* role;
        const char* key;
        int allowed;
    };
    const Grant grants[] = {
        {"Manager", "POS_INACTIVE_VIEW", -1}, {"Manager", "POS_UNSET_VIEW", 1}, {"Sales User", "salesx_list", 1},
        {"Administrator", "POS_LATER", 1},    {"Manager", "POS_LATER", 1},      {"Cashier", "POS_LATER", -1},
        {"Accountant", "POS_LATER", -1},
    };
    for (const Grant& g : grants)
        EXPECT_EQ(Allowed(tenant, g.role, g.key), g.allowed) << g.role << " " << g.key;
    // The search in capitals finds the row, and the text that comes back shows that the key was
    // stored in the catalogue's own spelling.
    EXPECT_EQ(Text("SELECT ActionKey FROM tbl_ActionPermission WHERE ActionKey = 'SALESX_LIST'"), "salesx_list");
}

TEST_F(RunOnceRolesTest, EveryTenantButTheSystemGetsTheRoles)
{
    const int inactive = AddTenant("BETA", false);
    // Taking a key out of the catalogue makes it visible whether a call completes the catalogue.
    // For tenant 0 the call reports success and leaves the gap.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_ActionKey WHERE ActionKey = 'USER_VIEW'"));
    EXPECT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'USER_VIEW'"), 0) << "tenant 0: nothing runs";

    // The pass restores the missing key before it grants rights, since grants are taken from the
    // catalogue. An inactive tenant gets its roles as well, while tenant 0 is left without any.
    mdlDefaultRoles::EnsureDefaultRoles();
    EXPECT_EQ(Count(kRolesOf, {tenant}), 11);
    EXPECT_EQ(Count(kRolesOf, {inactive}), 11);
    EXPECT_EQ(Count(kRolesOf, {0}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'USER_VIEW'"), 1) << "catalogue completed first";
}
