/*
 * Checks the seeding of the inventory, sales, purchase and point-of-sale catalogues, from empty
 * tables and again over existing data. The fixture clears the tables and sets up one active and
 * one inactive tenant, so that every total can be traced to the seeding. Most checks are tables of
 * cases, each an SQL text with its parameters and the expected number or row. The later tests
 * cover repeat runs, a tenant added afterwards, account codes already in use, missing modules and
 * a failing statement.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedInventory.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include "schema/mdlSeedInventoryMenus.h"
#include "schema/mdlSeedInventoryNotify.h"
#include "schema/mdlSeedNumberSeries.h"

namespace {

// Used both for clearing the tables and for RowCounts, so the two cannot drift apart. A table left
// out would keep its earlier rows and also escape the repeat-run comparison.
const QStringList kCatalogueTables = {"tbl_SystemModule", "tbl_ActionKey", "tbl_NotificationAction",
                                      "tbl_NotificationTemplate", "tbl_SystemMenu", "tbl_SettingDefinition",
                                      "tbl_NumberSeries", "tbl_AccountGroup", "tbl_AccountHead", "tbl_Tenant",
                                      "tbl_Branch"};

using RunOnceFixture::Count;

// The first row of a query, every value as text (NULL as the empty text).
QStringList FirstRow(const QString& sql, const QVariantList& params)
{
    // Stays empty when the query fails or finds nothing, so a missing row shows up as a mismatch
    // with the expected values and needs no check of its own at the caller.
    QStringList values;
    auto rs = gConn.Query(sql, params);
    if (rs && !rs->Eof())
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Value(i).toString();
    return values;
}

// Returns the counts in the order of kCatalogueTables, so two results can be compared position by
// position. The names are fixed constants, which is why they can be appended to the SQL text.
QList<int> RowCounts()
{
    QList<int> counts;
    for (const QString& table : kCatalogueTables)
        counts << Count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return counts;
}

using RunOnceFixture::AddTenant;

int AddBranch(int tenantID, const QString& name)
{
    return int(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, ?, 1)"),
        {tenantID, name}, QStringLiteral("BranchID")));
}

// One total to check: the query must yield a single number, and params fill its placeholders in
// order. The label what is printed when the case fails.
struct SeedCountCase {
    const char* what;
    QString sql;
    QVariantList params;
    int expected;
};

// One row to check, column by column. The expected values are texts because FirstRow converts
// every value, numbers and flags included; a NULL therefore looks the same as an empty text.
struct RowCase {
    const char* what;
    QString sql;
    QVariantList params;
    QStringList expected;
};

} // namespace

// The catalogues start empty (but for the core POS module), so every count is the
// seeding's own; one active tenant with two branches, one inactive tenant.
class SeedInventoryTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that whatever it put into the listed tables is cleared
        // before the known rows go in. If an ASSERT fails in here, GoogleTest skips the body of
        // the test.
        DbTest::SetUp();
        for (const QString& table : kCatalogueTables)
            ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(gConn.Execute(
            QStringLiteral("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES (?, ?, 1)"),
            {QStringLiteral("POS"), QStringLiteral("POS")}));
        tenant = AddTenant(QStringLiteral("ALPHA"), true);
        branch = AddBranch(tenant, QStringLiteral("Head Office"));
        // The second branch makes per-branch seeding visible: 12 series for each branch give 24
        // for the tenant, where a per-tenant seeding would give 12.
        AddBranch(tenant, QStringLiteral("Second Shop"));
        inactiveTenant = AddTenant(QStringLiteral("BETA"), false);
        // The inactive tenant has a branch as well, so its zero number series are due to its being
        // inactive and not to the lack of a branch.
        AddBranch(inactiveTenant, QStringLiteral("Closed Shop"));
        ASSERT_GT(branch, 0);
    }

    // Ids of the rows created in SetUp: the active tenant, its first branch and the inactive
    // tenant. The branch is kept because number series are looked up by branch; the second one is
    // needed only for the totals.
    int tenant = 0;
    int branch = 0;
    int inactiveTenant = 0;
};

// Checks one complete pass in two ways: totals for each catalogue, and single rows picked for
// their special cases. The totals find missing or surplus rows, the single rows find wrong
// contents.
TEST_F(SeedInventoryTest, SeedsEveryCatalogueWithItsRows)
{
    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // Joins through ModuleID and not through the text key, so a key that was never linked to its
    // module is left out of the count. The four areas give 24 + 28 + 23 + 17 = 92 of the 93 keys;
    // the remaining one belongs to none of these modules.
    const QString keysOfModule = "SELECT COUNT(*) FROM tbl_ActionKey a JOIN tbl_SystemModule m "
                                 "ON m.ModuleID = a.ModuleID WHERE m.ModuleKey = ?";
    // Counts the direct children of a root. The areas add up to 37 + 31 + 20 + 5 = 93 entries,
    // which with the four roots makes the 97 menu rows; a third menu level would break this sum.
    const QString entriesUnder = "SELECT COUNT(*) FROM tbl_SystemMenu c JOIN tbl_SystemMenu p "
                                 "ON p.MenuID = c.ParentMenuID WHERE p.MenuKey = ?";
    const QString templatesOf = "SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = ?";
    const QString seriesOf = "SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ?";
    const QString headsOf = "SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?";
    // Several cases expect zero and guard a rule. The NULL subject needs a total of its own,
    // because FirstRow cannot tell NULL from an empty text. Placeholders must have single braces,
    // prefixes must not end in a dash, and an account group must have a nature in GroupType.
    const QList<SeedCountCase> counts = {
        {"modules", "SELECT COUNT(*) FROM tbl_SystemModule", {}, 4},
        {"action keys", "SELECT COUNT(*) FROM tbl_ActionKey", {}, 93},
        {"inventory keys", keysOfModule, {"INVENTORY"}, 24},
        {"sales keys", keysOfModule, {"SALES"}, 28},
        {"purchase keys", keysOfModule, {"PURCHASE"}, 23},
        {"pos keys", keysOfModule, {"POS"}, 17},
        {"notification actions", "SELECT COUNT(*) FROM tbl_NotificationAction", {}, 33},
        {"actions without module", "SELECT COUNT(*) FROM tbl_NotificationAction WHERE ModuleID = 0", {}, 0},
        {"menu rows", "SELECT COUNT(*) FROM tbl_SystemMenu", {}, 97},
        {"menu roots", "SELECT COUNT(*) FROM tbl_SystemMenu WHERE ParentMenuID IS NULL", {}, 4},
        {"inventory entries", entriesUnder, {"INV_ROOT"}, 37},
        {"sales entries", entriesUnder, {"SALES_ROOT"}, 31},
        {"purchase entries", entriesUnder, {"PURCH_ROOT"}, 20},
        {"pos entries", entriesUnder, {"POS_ROOT"}, 5},
        {"setting definitions", "SELECT COUNT(*) FROM tbl_SettingDefinition", {}, 23},
        {"system templates", templatesOf, {0}, 14},
        {"tenant templates", templatesOf, {tenant}, 14},
        {"inactive tenant templates", templatesOf, {inactiveTenant}, 0},
        {"templates with NULL subject", "SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE Subject IS NULL", {}, 0},
        {"double-brace placeholders",
         "SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE MessageBody LIKE '%{{%' OR Subject LIKE '%{{%'", {}, 0},
        {"system series", "SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = 0 AND BranchID IS NULL", {}, 12},
        {"tenant series, both branches", seriesOf, {tenant}, 24},
        {"tenant series without branch", "SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID IS NULL", {tenant}, 0},
        {"inactive tenant series", seriesOf, {inactiveTenant}, 0},
        {"prefixes ending in a dash", "SELECT COUNT(*) FROM tbl_NumberSeries WHERE Prefix LIKE '%-'", {}, 0},
        {"tenant groups", "SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant}, 5},
        {"tenant heads", headsOf, {tenant}, 13},
        {"inactive tenant heads", headsOf, {inactiveTenant}, 0},
        {"heads in a group without nature",
         "SELECT COUNT(*) FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
         "WHERE g.GroupType IS NULL", {}, 0},
    };
    for (const SeedCountCase& c : counts)
        EXPECT_EQ(Count(c.sql, c.params), c.expected) << c.what;

    // Selects the module key twice, once as the text stored with the action and once through the
    // linked module, so that a disagreement between the two becomes visible.
    const QString actionKey = "SELECT a.ActionName, a.ModuleKey, m.ModuleKey FROM tbl_ActionKey a "
                              "JOIN tbl_SystemModule m ON m.ModuleID = a.ModuleID WHERE a.ActionKey = ?";
    const QString notification = "SELECT n.ActionName, m.ModuleKey, n.IsActive FROM tbl_NotificationAction n "
                                 "JOIN tbl_SystemModule m ON m.ModuleID = n.ModuleID WHERE n.ActionKey = ?";
    // The parent is joined with a left join, as a root has none and would otherwise not be found.
    // The module uses an inner join, so an entry without a valid module returns no row at all.
    const QString menu = "SELECT c.MenuCaption, c.FormName, c.ActionKey, c.MenuOrder, p.MenuKey, m.ModuleKey, "
                         "c.MenuScope, c.IsVisible, c.IsActive, c.ShowInToolbar FROM tbl_SystemMenu c "
                         "LEFT JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID "
                         "JOIN tbl_SystemModule m ON m.ModuleID = c.ModuleID WHERE c.MenuKey = ?";
    const QString setting = "SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, "
                            "SortOrder FROM tbl_SettingDefinition WHERE SettingKey = ?";
    const QString notificationTemplate = "SELECT Subject, MessageBody, IsActive FROM tbl_NotificationTemplate "
                                         "WHERE TenantID = ? AND ActionKey = ? AND TemplateType = ?";
    // A series of the system has a NULL branch, which no parameter could match with =. COALESCE
    // maps it to 0, and the system case accordingly asks for tenant 0 and branch 0.
    const QString series = "SELECT Prefix, Padding, LastNumber, UseYear, IsActive FROM tbl_NumberSeries "
                           "WHERE TenantID = ? AND COALESCE(BranchID, 0) = ? AND DocType = ?";
    // The tenant is bound twice, for the head and for its group. A head attached to another
    // tenant's group would therefore not be found, even if its own TenantID were right.
    const QString head = "SELECT h.AccountCode, g.GroupName, g.MainType, g.GroupType, h.IsSystem, h.IsActive "
                         "FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                         "WHERE h.TenantID = ? AND g.TenantID = ? AND h.AccountName = ?";
    // The picked rows include action names that cannot be derived from the key by a simple rule,
    // such as POS Apply Discount for POSSALE_DISCOUNT. The doubled ampersand in the BATCH_LIST
    // caption is stored that way, since Qt shows && in a menu text as a single one.
    const QList<RowCase> rows = {
        {"module", "SELECT ModuleName, IsActive FROM tbl_SystemModule WHERE ModuleKey = ?", {"PURCHASE"},
         {"Purchase", "1"}},
        {"split words", actionKey, {"STOCKAGING_REPORT"}, {"Stock Aging Report", "INVENTORY", "INVENTORY"}},
        {"own name", actionKey, {"POSSALE_DISCOUNT"}, {"POS Apply Discount", "POS", "POS"}},
        {"abbreviation", actionKey, {"POSTERMINAL_OPEN"}, {"POS Terminal Open", "POS", "POS"}},
        {"grn", actionKey, {"GRN_QC"}, {"GRN QC Check", "PURCHASE", "PURCHASE"}},
        {"notification", notification, {"PURCHASEORDER_APPROVAL_REQ"}, {"PO Needs Approval", "PURCHASE", "1"}},
        {"pos notification", notification, {"POS_ZREPORT_GENERATED"}, {"POS Z-Report Generated", "POS", "1"}},
        {"root", menu, {"POS_ROOT"}, {"Point of Sale", "", "", "7", "", "POS", "TENANT", "1", "1", "0"}},
        {"ampersands", menu, {"BATCH_LIST"},
         {"Batches && Expiry", "frmBatchList", "STOCKLEVEL_REPORT", "14", "INV_ROOT", "INVENTORY", "TENANT", "1", "1", "0"}},
        {"shared order", menu, {"INV_NUMBERING"},
         {"Numbering Settings (Auto/Manual)", "frmNumberingSettings", "PRODUCT_EDIT", "68", "INV_ROOT", "INVENTORY",
          "TENANT", "1", "1", "0"}},
        {"sales entry", menu, {"SAL_CUSTOMER"},
         {"Customer Management", "frmParty", "PARTY_EDIT", "20", "SALES_ROOT", "SALES", "TENANT", "1", "1", "0"}},
        {"purchase entry", menu, {"PURCH_PAY_METHOD"},
         {"Payment Methods Setup", "FRMPAYMENTMETHOD", "PAYMENTMETHOD_VIEW", "80", "PURCH_ROOT", "PURCHASE", "TENANT", "1",
          "1", "0"}},
        {"combo setting", setting, {"INV_VALUATION_METHOD"},
         {"Stock Valuation Method", "INVENTORY", "COMBO", "FIFO|LIFO|WEIGHTED_AVG", "FIFO", "0", "2"}},
        {"check-box setting", setting, {"PURCH_QC_REQUIRED"},
         {"Require QC Approval", "PURCHASE", "CHECKBOX", "", "1", "0", "10"}},
        {"last setting", setting, {"POS_DEFAULT_TAX_RATE"}, {"Default Tax Rate %", "POS", "NUMBER", "", "18", "0", "18"}},
        {"tenant sms", notificationTemplate, {tenant, "STOCK_LOW", "SMS"},
         {"", "Alert: Product {ProductName} stock is low ({CurrentStock}). Reorder level: {ReorderLevel}", "1"}},
        {"system e-mail", notificationTemplate, {0, "POS_ZREPORT_GENERATED", "EMAIL"},
         {"Z-Report - {TerminalNo}",
          "Terminal {TerminalNo} Daily Summary:<br>Cash Sales: {CashSales}<br>Card Sales: {CardSales}<br>"
          "Total: {TotalSales}<br>Tax: {TaxCollected}",
          "1"}},
        {"system series", series, {0, 0, "QUOTATION"}, {"QT", "5", "0", "1", "1"}},
        {"branch series", series, {tenant, branch, "POSSALE"}, {"POS", "6", "0", "1", "1"}},
        {"branch transfer series", series, {tenant, branch, "STOCKTRANSFER"}, {"TRF", "5", "0", "1", "1"}},
        {"stock head", head, {tenant, tenant, "Stock-in-Hand"}, {"1311", "Inventory Assets", "Asset", "ASSET", "1", "1"}},
        {"income head", head, {tenant, tenant, "Sales - POS Cash"}, {"4102", "Sales Revenue", "Income", "INCOME", "1", "1"}},
        {"output tax", head, {tenant, tenant, "Tax Payable - Sales"},
         {"2202", "Tax Liabilities", "Liability", "LIABILITY", "1", "1"}},
        {"input tax is an asset", head, {tenant, tenant, "Tax Receivable - Purchase"},
         {"1401", "Tax Assets", "Asset", "ASSET", "1", "1"}},
    };
    for (const RowCase& r : rows)
        EXPECT_EQ(FirstRow(r.sql, r.params), r.expected) << r.what;
}

// Existing rows are left as they are, and only missing ones are inserted. Unlike the core seeding,
// this one also keeps a changed menu order.
TEST_F(SeedInventoryTest, SecondRunAddsOnlyWhatIsMissingAndKeepsEdits)
{
    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    const QList<int> afterFirst = RowCounts();
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_ActionKey SET ActionName = 'Look at products' WHERE ActionKey = 'PRODUCT_VIEW'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET MenuCaption = 'Goods', MenuOrder = 9 WHERE MenuKey = 'INV_PRODUCT'"));
    // Resetting LastNumber would be the costliest mistake of a repeat run, since numbers already
    // issued would be given out a second time.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_NumberSeries SET Prefix = 'QUO', LastNumber = 41 WHERE DocType = 'QUOTATION'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_NotificationTemplate SET IsActive = 0 WHERE ActionKey = 'STOCK_LOW'"));
    // This lowers the menu count by one after the snapshot was taken. The counts can match again
    // only if the second run puts back exactly this entry and doubles nothing else.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemMenu WHERE MenuKey = 'INV_BARCODE'"));

    const int errorsBefore = gConn.ErrorCount();
    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    EXPECT_EQ(gConn.ErrorCount(), errorsBefore);
    EXPECT_EQ(RowCounts(), afterFirst);

    EXPECT_EQ(FirstRow("SELECT ActionName FROM tbl_ActionKey WHERE ActionKey = ?", {"PRODUCT_VIEW"}),
              QStringList{"Look at products"});
    EXPECT_EQ(FirstRow("SELECT MenuCaption, MenuOrder FROM tbl_SystemMenu WHERE MenuKey = ?", {"INV_PRODUCT"}),
              (QStringList{"Goods", "9"}));
    // Three rows carry the series: the system's own and one for each of the tenant's two branches.
    // All of them must still be at 41.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE DocType = 'QUOTATION' AND LastNumber = 41"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE ActionKey = 'STOCK_LOW' AND IsActive = 1"), 0);
    // The deleted entry comes back under the existing root.
    EXPECT_EQ(FirstRow("SELECT p.MenuKey FROM tbl_SystemMenu c JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID "
                       "WHERE c.MenuKey = ?",
                       {"INV_BARCODE"}),
              QStringList{"INV_ROOT"});
}

// Covers a tenant created after the catalogues were first seeded. The steps that loop over the
// tenants must find it, while the earlier tenant keeps what it has.
TEST_F(SeedInventoryTest, TenantAddedLaterGetsItsRowsOnce)
{
    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    const int later = AddTenant(QStringLiteral("GAMMA"), true);
    const int laterBranch = AddBranch(later, QStringLiteral("Main"));
    // The steps are chained with &&, so the first failure ends the chain and the later ones do not
    // run. The catalogue accounts come before the posting accounts, the reverse of the situation
    // in the next test.
    const auto runTenantSteps = [] {
        return mdlSeedInventoryAccounts::SeedInventoryAccountsAllTenants()
            && mdlSeedInventoryAccounts::SeedPostingAccountsAllTenants()
            && mdlSeedInventoryNotify::SeedV523NotificationTemplates() && mdlSeedNumberSeries::SeedV523NumberSeries();
    };
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(runTenantSteps());
        // 13 catalogue heads and 14 posting heads (four names are in both; one tax payable head), 5 and 7 groups.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {later}), 23);
        // Unlike the heads, the groups do not overlap: 5 + 7 gives the full 12, whereas the heads
        // come to 13 + 14 - 4 = 23.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {later}), 12);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = ?", {later}), 14);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ?", {later, laterBranch}), 12);
        // The first tenant had 13 heads after the defaults alone, since those do not include the
        // posting accounts. The posting step adds the ten it lacks, and the second pass must leave
        // it at 23.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}), 23);
    }
    // The one-tenant entry point finds nothing left to add.
    const QList<int> before = RowCounts();
    // The single-tenant call covers the same ground as the steps above, so after two passes no
    // table may grow.
    ASSERT_TRUE(mdlSeedInventory::SeedInventoryTenant(later));
    EXPECT_EQ(RowCounts(), before);
}

// Accounts are matched by name and their codes must stay unique within the tenant. A name that
// already exists is left alone; a new head whose code is taken moves on to a free one.
TEST_F(SeedInventoryTest, AccountsBesideExistingHeadsKeepCodesUnique)
{
    // The tenant already holds the inventory posting heads and a head of its own on 1311.
    const qint64 liabilities = gConn.InsertReturningId(
        "INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsSystem, IsActive) VALUES (?, ?, ?, 1, 1)",
        {tenant, "Current Liabilities", "LIABILITY"}, "AccountGroupID");
    // Tax Payable - Sales is also a catalogue name and must be reused, while Shop Fittings is an
    // unrelated head that occupies the catalogue code of Stock-in-Hand.
    const QList<QVariantList> existing = {
        {"Inventory", "1301"}, {"Accounts Payable", "2101"}, {"Tax Payable - Sales", "2202"}, {"Shop Fittings", "1311"}};
    for (const QVariantList& h : existing)
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, AccountCode, "
                                  "IsSystem, IsActive) VALUES (?, ?, ?, ?, 1, 1)",
                                  {tenant, liabilities, h[0], h[1]}));

    ASSERT_TRUE(mdlSeedInventoryAccounts::SeedInventoryAccounts(tenant));

    // Of the 13 catalogue heads one exists already by name, so 12 are added to the four prepared
    // here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}), 4 + 12);
    // The inner query lists each code that is used more than once, so the outer count is the
    // number of conflicts and has to be zero.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? "
                    "GROUP BY AccountCode HAVING COUNT(*) > 1) d",
                    {tenant}),
              0);
    // The reused head keeps its code and also its group, although the catalogue would place it
    // under Tax Liabilities. Stock-in-Hand finds 1311 taken and gets 1312; codes used up by such a
    // move push later heads on as well, so Stock Adjustments ends on 1314.
    const QList<RowCase> rows = {
        {"existing head kept", "SELECT AccountCode, AccountGroupID FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
         {tenant, "Tax Payable - Sales"}, {"2202", QString::number(liabilities)}},
        {"taken code moves up", "SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
         {tenant, "Stock-in-Hand"}, {"1312"}},
        {"and the next one too", "SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
         {tenant, "Stock Adjustments"}, {"1314"}},
    };
    for (const RowCase& r : rows)
        EXPECT_EQ(FirstRow(r.sql, r.params), r.expected) << r.what;
}

// The two catalogues treat a missing module differently: an action key is still written, with 0 as
// its module id, whereas a menu branch is left out altogether.
TEST_F(SeedInventoryTest, MissingModulesLeaveTheirMenusOutAndTheirKeysUnfiled)
{
    // Only the core POS module exists: keys of the other areas get module id 0 and
    // only the point-of-sale branch of the menu goes in.
    ASSERT_TRUE(mdlSeedInventory::SeedV523ActionKeys());
    ASSERT_TRUE(mdlSeedInventoryMenus::SeedV523Menus());
    // Of the 93 keys only the 17 of the POS module can be linked, which leaves 93 - 17 = 76 with
    // module id 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ModuleID = 0"), 76);
    // One root and its five entries make up the point-of-sale branch.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu"), 6);

    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu"), 97);
    // The full pass creates the missing modules and completes the menu, but keys that already
    // exist are not linked afterwards. Modules therefore have to be seeded before the action keys
    // if the keys are to be linked.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ModuleID = 0"), 76);
}

// An error must end the pass at once, be returned as false and be reported through a message, with
// no later catalogue being started.
TEST_F(SeedInventoryTest, FailedStatementStopsThePassAndIsReported)
{
    // The very first statement of the pass fails, so the tables must look as SetUp left them: the
    // one POS module and no action keys.
    gConn.FailNthStatement(1);
    EXPECT_FALSE(mdlSeedInventory::SeedV523Defaults());
    EXPECT_TRUE(msgs.Contains("SeedV523Defaults Error: "));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemModule"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey"), 0);

    // The failed pass needs no clean-up: simply running it again completes the catalogues, here
    // shown by the full 97 menu rows.
    ASSERT_TRUE(mdlSeedInventory::SeedV523Defaults());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu"), 97);
}
