// A business whose chart, settings and methods came before this release's is given what the
// release posts to, once, keeping a head or method of its own of that role.
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/Versions.h"
#include "schema/mdlExistingTenantSeeds.h"

using namespace RunOnceFixture;

namespace {

class ExistingTenantSeedsTest : public DbTest {
protected:
    int Group(const char* name, const char* type) const
    {
        return int(gConn.InsertReturningId("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) "
                                           "VALUES (?, ?, ?, 1)",
                                           {tenant, name, type}, "AccountGroupID"));
    }
    int Head(const char* name, const char* code, int group) const
    {
        return int(gConn.InsertReturningId("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountCode, "
                                           "AccountGroupID, IsActive) VALUES (?, ?, ?, ?, 1)",
                                           {tenant, name, code, group}, "AccountHeadID"));
    }
    // The group a head of that name sits in, with its type; empty when the tenant has none.
    QString PlaceOf(const char* head) const
    {
        return Text("SELECT g.GroupName || '/' || g.GroupType FROM tbl_AccountHead h JOIN tbl_AccountGroup g "
                    "ON g.AccountGroupID = h.AccountGroupID WHERE h.TenantID = ? AND h.AccountName = ?",
                    {tenant, head});
    }
    void SetUp() override
    {
        DbTest::SetUp();
        tenant = AddTenant("OWNCHART");
    }
    int tenant = 0;
};

} // namespace

TEST_F(ExistingTenantSeedsTest, AnOwnChartGetsTheMissingRolesInItsOwnGroupsAndKeepsItsOwnHeads)
{
    // A chart of its own: more groups than the seeded one, no "Operating Expenses" or
    // "Accounts Receivable" group, its petty expenses head renamed under the seeded code.
    for (const char* name : {"Fixed Assets", "Shop Costs", "Takings", "Owner", "Loans", "Suppliers", "Debtors", "Tax"})
        Group(name, "LIABILITY");
    const int cashGroup = Group("Cash & Bank", "ASSET");
    const int costs = Group("Running Costs", "EXPENSE");
    Group("Money Owed To Us", "ASSET");
    const int cash = Head("Cash in Hand", "1001", cashGroup);
    Head("Shop Petty Expenses", "5004", costs);
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive, AccountHeadID) "
                              "VALUES (?, 'Cash', 'CASH', 1, ?)",
                              {tenant, cash}));

    EXPECT_EQ(mdlExistingTenantSeeds::GiveSeedsToExistingTenants(), 1);
    EXPECT_EQ(PlaceOf("Petty Cash Expenses"), "") << "its own head of that code is kept";
    EXPECT_EQ(PlaceOf("Office Expenses"), "Running Costs/EXPENSE");
    EXPECT_EQ(PlaceOf("Interest-free Loans"), "Cash & Bank/ASSET") << "the first group of its nature";
    EXPECT_EQ(PlaceOf("Sales Revenue"), "Sales Income/INCOME") << "a group made where it has none of the nature";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Cash in Hand'", {tenant}),
              1);
    EXPECT_EQ(Text("SELECT h.AccountName FROM tbl_PaymentMethod m JOIN tbl_AccountHead h ON h.AccountHeadID = "
                   "m.AccountHeadID WHERE m.TenantID = ? AND m.MethodType = 'CREDIT'",
                   {tenant}),
              "Accounts Receivable");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodType = 'CASH'", {tenant}), 1);
    EXPECT_GT(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'COMPANY_ADDRESS'",
                    {tenant}),
              0);
    EXPECT_EQ(SystemKey("SEEDS_GIVEN_RELEASE", tenant), kAppVersion);
    EXPECT_TRUE(Text("SELECT Description FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'SEEDS_GIVEN'", {tenant})
                    .contains("account head(s)"));

    // Once: a head it removes afterwards stays removed, and a start reads only.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Staff Salaries'", {tenant}));
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    EXPECT_EQ(mdlExistingTenantSeeds::GiveSeedsToExistingTenants(), 0);
    gConn.SetTrace(nullptr);
    for (const db::TracedStatement& s : statements)
        EXPECT_TRUE(s.sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) << s.sql.toStdString();
    EXPECT_EQ(PlaceOf("Staff Salaries"), "");
}
