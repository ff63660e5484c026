/*
 * Checks the menu seeding, reordering and reseeding routines by damaging rows of tbl_SystemMenu
 * through gConn, running the routine and reading the table back. The helpers turn a menu entry
 * into one comparable string, and the log or report text is checked line by line or by fragments.
 * Where a routine runs again on a table it has just put right, the tests expect the same result.
 * The last test injects a failing statement and expects the table to be unchanged.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/AppPaths.h"
#include "schema/mdlCatalogueReseed.h"
#include "schema/mdlMenuOrder.h"
#include "schema/mdlInventoryMenuRestore.h"

using namespace RunOnceFixture;

namespace {

// Both the seed log and the audit report must print exactly this line of 60 equals signs, so a
// change of its length in either routine fails here.
const QString kRule = QString(60, '=');
const QStringList kV524Keys = {"BATCH_LIST",   "INV_CATEGORY", "INV_SUBCATEGORY", "INV_UNIT",
                               "REORDER_REPORT", "PRICE_GROUPS", "FIND_ANYTHING",  "ALL_PRODUCT_DATA"};

int MenuID(const QString& key)
{
    // Nothing stops a key from occurring twice in the table (the reorder test inserts such a
    // copy), so the lowest MenuID is taken to make the answer repeatable.
    return Count("SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey = ? ORDER BY MenuID LIMIT 1", {key});
}

// Caption, order, form, parent key and active flag of the first entry of the key.
QString Entry(const QString& key)
{
    // The left join keeps an entry whose parent is missing: its parent field then reads as empty
    // instead of the whole entry vanishing. A healthy row gives, for example,
    // "Categories|20|frmCategory|INV_ROOT|1".
    auto rs = gConn.Query("SELECT c.MenuCaption, c.MenuOrder, c.FormName, p.MenuKey AS ParentKey, c.IsActive "
                          "FROM tbl_SystemMenu c LEFT JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID "
                          "WHERE c.MenuKey = ? ORDER BY c.MenuID LIMIT 1",
                          {key});
    // A missing entry gives an empty string, which cannot be mistaken for a row because a row's
    // text has four bars even when its fields are empty.
    if (!rs || rs->Eof())
        return {};
    return QStringList{rs->Text("MenuCaption"), rs->Text("MenuOrder"), rs->Text("FormName"), rs->Text("ParentKey"),
                       rs->Text("IsActive")}
        .join('|');
}

// Gives the menu tests a seed run that hands back its own log. Seeding and reading belong together
// in SeedLog, since the next run replaces the log's content.
class RunOnceMenuTest : public DbTest {
protected:
    static QStringList SeedLog()
    {
        mdlInventoryMenuRestore::SeedMenusV524();
        // Splitting at line breaks leaves an empty last item, because the final line is ended by a
        // break too. Checks on the size or the tail of the list have to count that item.
        return ReadFile(AppPaths::LogFile("menu_seed_v524_log.txt")).split(kBreak);
    }
    OwnDataFolder folder;
};

} // namespace

TEST_F(RunOnceMenuTest, InventoryEntriesAreInsertedThenPutBackUnderTheInventoryRoot)
{
    // With all eight entries gone, the first run has to take the insert path for each of them;
    // otherwise the log would say UPDATED.
    for (const QString& key : kV524Keys)
        ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemMenu WHERE MenuKey = ?", {key}));
    const int module = Count("SELECT ModuleID FROM tbl_SystemModule WHERE ModuleKey = 'INVENTORY'");
    const int root = MenuID("INV_ROOT");

    QStringList log = SeedLog();
    ASSERT_EQ(log.size(), 14); // 13 lines, each ended by a line break
    EXPECT_TRUE(log[0].startsWith("V5.24 Menu Seed Log - "));
    EXPECT_EQ(log[1], kRule);
    EXPECT_EQ(log[2], QString("INVENTORY ModuleID = %1").arg(module));
    EXPECT_EQ(log[3], QString("INV_ROOT MenuID = %1").arg(root));
    // The title, the rule and the two ID lines take indexes 0 to 3, so the eight entries take 4 to
    // 11 and "Done." stands at 12. The new IDs are read from the table after the run and must
    // match those the log names.
    for (int i = 0; i < kV524Keys.size(); ++i)
        EXPECT_EQ(log[4 + i], QString("INSERTED: %1 (new MenuID=%2)").arg(kV524Keys[i]).arg(MenuID(kV524Keys[i])));
    EXPECT_EQ(log[12], "Done.");

    // Caption, order, form, parent and active flag, in the order of the keys. The doubled
    // ampersand is part of the stored caption; in Qt menu text such a pair is shown as one
    // character, while a single one marks a shortcut letter.
    const QStringList expected = {
        "Batches && Expiry|10|frmBatchList|INV_ROOT|1",     "Categories|20|frmCategory|INV_ROOT|1",
        "Sub-Categories|21|frmSubCategory|INV_ROOT|1",       "Units of Measure|22|frmUnit|INV_ROOT|1",
        "Reorder Suggestions|30|frmReorderReport|INV_ROOT|1", "Price Groups|40|frmPriceGroup|INV_ROOT|1",
        "Find Anything (Search)|5|frmFindAnything|INV_ROOT|1", "All Product Data (Browse)|6|frmAllProductData|INV_ROOT|1",
    };
    for (int i = 0; i < kV524Keys.size(); ++i)
        EXPECT_EQ(Entry(kV524Keys[i]), expected[i]);
    // Entry does not read the module, right, visibility and scope columns, so one entry is checked
    // for them here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuKey = 'PRICE_GROUPS' AND ModuleID = ? "
                    "AND ActionKey = 'PRODUCT_EDIT' AND IsVisible = 1 AND MenuScope = 'TENANT'",
                    {module}),
              1);

    // Moved, renamed and switched off, or its right lost: put back; the others are left alone.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ParentMenuID = ?, MenuCaption = 'Elsewhere', IsActive = 0 "
                              "WHERE MenuKey = 'INV_CATEGORY'",
                              {MenuID("SALES_ROOT")}));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = NULL WHERE MenuKey = 'PRICE_GROUPS'"));
    log = SeedLog();
    // UPDATED is logged for all eight although two rows were damaged, so the word means that the
    // entry was found, not that a value in it changed.
    for (int i = 0; i < kV524Keys.size(); ++i)
        EXPECT_EQ(log[4 + i], QString("UPDATED: %1 (MenuID=%2)").arg(kV524Keys[i]).arg(MenuID(kV524Keys[i])));
    EXPECT_EQ(Entry("INV_CATEGORY"), expected[1]);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuKey = 'PRICE_GROUPS' AND ActionKey = 'PRODUCT_EDIT'"), 1);

    // A start on a current database writes no row, and its log reads as every start's.
    const QString rows = Rows({"tbl_SystemMenu"});
    // The write counter shows what comparing rows cannot: an UPDATE that stores the same values
    // again would leave the rows equal but still count as a write.
    const int writes = gConn.DurableWrites();
    // The title line is left out of the comparison, as its text after the dash is not fixed by
    // these tests.
    EXPECT_EQ(SeedLog().mid(1), log.mid(1));
    EXPECT_EQ(gConn.DurableWrites(), writes);
    EXPECT_EQ(Rows({"tbl_SystemMenu"}), rows);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(RunOnceMenuTest, MissingModuleOrRootEndsTheLogWithAWarning)
{
    struct Case {
        const char* what;
        QString removal;
        QStringList tail;
    };
    // The removals add up: the root is still gone when the module goes. The second case
    // nevertheless ends at the module line, which shows that the module is looked up before the
    // root. A missing row is logged as ID 0.
    const Case cases[] = {
        {"no inventory root", "DELETE FROM tbl_SystemMenu WHERE MenuKey = 'INV_ROOT'",
         {"INV_ROOT MenuID = 0", "WARN: INV_ROOT parent not found - aborting", ""}},
        {"no inventory module", "DELETE FROM tbl_SystemModule WHERE ModuleKey = 'INVENTORY'",
         {"INVENTORY ModuleID = 0", "WARN: INVENTORY module not found - aborting", ""}},
    };
    const int entries = Count("SELECT COUNT(*) FROM tbl_SystemMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(gConn.Execute(c.removal));
        const QStringList log = SeedLog();
        // The tail is compared from the end because the logs differ in length: six items when the
        // root is missing, five when the module is.
        EXPECT_EQ(log.mid(log.size() - c.tail.size()), c.tail);
        // At most, not equal: the first removal itself takes a row out of the table after the
        // entries were counted.
        EXPECT_LE(Count("SELECT COUNT(*) FROM tbl_SystemMenu"), entries) << "nothing inserted";
    }
    EXPECT_EQ(SeedLog().size(), 5); // title, rule, module line, warning, end
}

TEST_F(RunOnceMenuTest, ReorderChangesOnlyExistingEntriesOfTheTable)
{
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET MenuCaption = 'Product Fixed Margin (by Product)', MenuOrder = 9, "
                              "FormName = 'frmOld' WHERE MenuKey = 'INV_PROD_MARGIN'"));
    // A second row with the same key, to show that the update goes by key and reaches every copy.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemMenu (ParentMenuID, MenuKey, MenuCaption, MenuOrder) VALUES (?, ?, ?, ?)",
                              {MenuID("INV_ROOT"), "INV_PRICE_SETTINGS", "Second copy", 1}));
    // These keys are missing when the reordering runs; the entry count below proves that it does
    // not create them.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemMenu WHERE MenuKey IN ('POS_ROOT', 'POS_MAIN', 'POS_XREPORT', "
                              "'POS_ZREPORT', 'POS_TERMINAL', 'POS_SALES_DASH')"));
    const QString untouched = Entry("SALES_CREDITNOTE_ENTRY");
    const int entries = Count("SELECT COUNT(*) FROM tbl_SystemMenu");

    mdlMenuOrder::ReorderMenusV548();
    mdlMenuOrder::FixInventoryMenuForms();
    EXPECT_EQ(Entry("INV_PROD_MARGIN"), "Product Margin Manager|26|PRODUCT_MARGIN_MGR|INV_ROOT|1");
    // Entry would see the first copy alone, so the rows with the new values are counted: both the
    // original and "Second copy" must have them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuKey = 'INV_PRICE_SETTINGS' "
                    "AND MenuCaption = 'Product Price Settings Manager' AND MenuOrder = 66 "
                    "AND FormName = 'PRODUCT_PRICE_SETTINGS_MGR'"),
              2);
    EXPECT_EQ(Entry("SALES_CREDITNOTE_ENTRY"), untouched);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu"), entries) << "no entry added";

    const QString rows = Rows({"tbl_SystemMenu"});
    mdlMenuOrder::ReorderMenusV548();
    mdlMenuOrder::FixInventoryMenuForms();
    EXPECT_EQ(Rows({"tbl_SystemMenu"}), rows);
}

TEST_F(RunOnceMenuTest, AuditReseedsTheBranchesWithoutLeavingOrphans)
{
    AddTenant("ALPHA");
    AddTenant("BETA");
    const int inactive = AddTenant("GAMMA", false);
    // Kept because the audit deletes the root and seeds it again under another MenuID. Children
    // that still held this number would be orphans afterwards.
    const int oldRoot = MenuID("INV_ROOT");
    // An entry of another pass under the root, and one whose parent an older release lost.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemMenu (ParentMenuID, ModuleID, MenuKey, MenuCaption) "
                              "SELECT MenuID, ModuleID, 'FIND_ANYTHING', 'Find' FROM tbl_SystemMenu WHERE MenuKey = 'INV_ROOT'"));
    // An ID this far above the root's stands for a parent that does not exist, so the entry starts
    // as an orphan and must end under the new root.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ParentMenuID = ? WHERE MenuKey = 'INV_MGR_VARIANT'", {oldRoot + 100000}));

    const QString report = mdlCatalogueReseed::RunV523IntegrationAudit();
    EXPECT_TRUE(report.startsWith("V5.23 INTEGRATION AUDIT - "));
    // Fragments are matched instead of the whole report, because the title line and the remaining
    // steps are not fixed here. "Bumped MENU_VERSION to 2" presumes a stored value of 1 at the
    // start of the test.
    const QStringList fragments = {
        "\r\n" + kRule + "\r\n\r\n[STEP 4] Fixing broken menus...\r\n  Deleted 29 stale menu rows (will re-seed clean)\r\n",
        "\r\n[STEP 5] Re-running V5.23 seeds...\r\n  + SystemModules\r\n  + ActionKeys\r\n  + NotificationActions\r\n"
        "  + SystemMenus\r\n  + SettingDefinitions\r\n  + NotificationTemplates\r\n  + NumberSeries\r\n"
        "  + AccountHeads (all tenants)\r\n",
        "\r\n[STEP 7] Notification settings rows...\r\n  Added 20 notification setting rows\r\n",
        "\r\n[STEP 8] Menu version bump...\r\n  + Bumped MENU_VERSION to 2\r\n",
    };
    for (const QString& fragment : fragments)
        EXPECT_TRUE(report.contains(fragment)) << fragment.toStdString() << "\nin\n" << report.toStdString();
    EXPECT_TRUE(report.endsWith("\r\n" + kRule + "\r\nAUDIT COMPLETE.\r\nRestart the app to see changes in the menu tree.\r\n"));

    EXPECT_NE(MenuID("INV_ROOT"), oldRoot);
    EXPECT_EQ(OrphanMenus(), 0);
    for (const char* key : {"INV_OPENING_STOCK", "FIND_ANYTHING", "INV_MGR_VARIANT", "INV_PRODUCT"})
        EXPECT_TRUE(Entry(key).endsWith("|INV_ROOT|1")) << key << ": " << Entry(key).toStdString();
    // The 20 rows reported as added include none for the inactive tenant.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = ?", {inactive}), 0);
    // The sum is above zero as soon as one flag is on, so a count of 0 means that new rows start
    // with no channel and no recipient switched on.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE SmsEnabled + EmailEnabled + WhatsappEnabled "
                    "+ NotifyOwner + NotifyAgent + NotifyParty + NotifyStaff > 0"),
              0);

    // The second audit deletes 29 rows again, now those the first one seeded, and the root changes
    // its ID once more. The settings rows exist by now, so none is added.
    const QString second = mdlCatalogueReseed::RunV523IntegrationAudit();
    EXPECT_TRUE(second.contains("  Deleted 29 stale menu rows"));
    EXPECT_TRUE(second.contains("  Added 0 notification setting rows"));
    EXPECT_EQ(OrphanMenus(), 0);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(RunOnceMenuTest, MenuVersionCountsTheReseeds)
{
    struct Case {
        const char* what;
        QString stored; // empty: no row
        QString line;
        QString value;
    };
    // A number is raised by one, 4 to 5. Text that is not a number becomes 0, not 0 + 1, and a
    // missing row is created with 1.
    const Case cases[] = {
        {"absent", "", "  + Created MENU_VERSION=1", "1"},
        {"a number", "4", "  + Bumped MENU_VERSION to 5", "5"},
        {"not a number", "abc", "  + Bumped MENU_VERSION to 0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'MENU_VERSION'"));
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemSettings (SettingKey, SettingValue) VALUES ('MENU_VERSION', ?)",
                                      {c.stored}));
        }
        // The line break after the text makes the match exact at its end: "to 5" would otherwise
        // also be found in "to 50".
        EXPECT_TRUE(mdlCatalogueReseed::RunV523IntegrationAudit().contains(c.line + kBreak));
        EXPECT_EQ(Text("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'MENU_VERSION' "
                       "AND TenantID IS NULL AND BranchID IS NULL"),
                  c.value);
    }
}

TEST_F(RunOnceMenuTest, FailedReseedLeavesTheMenusAsTheyWere)
{
    const QString before = Rows({"tbl_SystemMenu"});
    const QString version = Text("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'MENU_VERSION'");
    // Armed after both values were read, so that those queries do not use up the count. If the
    // audit gets more or fewer statements ahead of the reseeding, the 10 has to move with them.
    gConn.FailNthStatement(10); // inside the re-seeding
    const QString report = mdlCatalogueReseed::RunV523IntegrationAudit();
    EXPECT_TRUE(report.contains("  Menu re-seed rolled back: Injected failure\r\n"));
    EXPECT_TRUE(report.contains("  MENU_VERSION left unchanged\r\n"));
    // The whole table is compared, so the rows deleted before the failure must be back with their
    // old IDs, not merely seeded anew.
    EXPECT_EQ(Rows({"tbl_SystemMenu"}), before);
    EXPECT_EQ(Text("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'MENU_VERSION'"), version);
}
