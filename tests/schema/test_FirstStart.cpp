/*
 * Runs the program's database start on an empty database, then again on the result, and checks
 * what each start leaves behind. CatalogueDump turns the seeded tables, menus and settings into
 * one text without the values that change from pass to pass, so two starts can be compared as
 * strings. One test forces the full pass again by deleting version keys; the other traces the
 * statements of a plain second start. Both begin with Start(), since everything they check is
 * built by it.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "shell/mdlInitDB.h"
#include <QFile>
#include "core/base/Versions.h"

using namespace RunOnceFixture;

namespace {

class FirstStartTest : public EmptyDbTest {
protected:
    static void Start()
    {
        // InitDatabase must open the connection by itself, as a real start does, so the one the
        // fixture left open is closed first.
        gConn.Close();
        mdlInitDB::InitDatabase();
    }
    OwnDataFolder folder;
};

// What seeding and the run-once operations write, rows in a fixed order.
QString CatalogueDump()
{
    // Each table's rows follow its name, so a failed comparison shows which table changed.
    const QStringList tables = {
        "tbl_SystemModule",  "tbl_ActionKey",        "tbl_SettingDefinition", "tbl_NotificationAction",
        "tbl_NotificationTemplate", "tbl_NumberSeries", "tbl_PrintTemplate",  "tbl_TemplateVariable",
        "tbl_AlertRule",     "tbl_Role",             "tbl_Permission",        "tbl_ActionPermission",
        "tbl_NumberingPolicy", "tbl_NumberingSequence",
    };
    QString out;
    for (const QString& table : tables)
        out += table + ": " + SortedRows("SELECT * FROM " + table);
    // Every full pass deletes and seeds again the branch roots and main entries, so an
    // entry names its parent by key.
    out += "menus: "
        + SortedRows("SELECT c.*, p.MenuKey AS ParentKey FROM tbl_SystemMenu c "
                     "LEFT JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID",
                     {}, {"MenuID", "ParentMenuID"});
    // Keys are written anew (new ids); the pass counts its menu re-seeds and stamps its day.
    out += "settings: "
        + SortedRows("SELECT * FROM tbl_SystemSettings WHERE SettingKey <> ? AND SettingKey NOT LIKE ?",
                     {"MENU_VERSION", "DAILY_OP_%"}, {"SettingID"});
    return out;
}

} // namespace

TEST_F(FirstStartTest, FirstStartLeavesTheFinalCatalogueAndASecondFullPassKeepsIt)
{
    // The log is removed first, so a "stopped" found later can come from this test's own starts
    // alone.
    const QString log = AppPaths::LogFile("startup_log.txt");
    QFile::remove(log);
    Start();
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(ReadFile(log).contains("stopped")) << "no failed step";
    EXPECT_EQ(SystemKey("V524_OPS_FINGERPRINT"), kAppVersion);
    // A count of 1 needs the entry to be active, visible and under INV_ROOT; a doubled entry would
    // give 2 and fail as well.
    for (const char* key : {"ALL_PRODUCT_DATA", "FIND_ANYTHING", "PRICE_GROUPS", "REORDER_REPORT"})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu c JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID "
                        "WHERE c.MenuKey = ? AND c.IsActive = 1 AND c.IsVisible = 1 AND p.MenuKey = 'INV_ROOT'",
                        {key}),
                  1)
            << key;
    for (const char* caption : {"Category Master", "Sub-Category Master", "Unit Master",
                                "Product Price Settings (GRN auto-bump)", "Product Fixed Margin (by Product)"})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu WHERE MenuCaption = ?", {caption}), 0) << caption;
    const QString first = CatalogueDump();
    // Two dumps holding the same read error would compare equal, so the first must be free of one.
    EXPECT_FALSE(first.contains("cannot be read")) << first.toStdString();

    // How a later start comes to run the full pass again over a current database.
    const struct {
        const char* what;
        QStringList clearedKeys;
    } passes[] = {
        {"schema version cleared", {"SCHEMA_VERSION"}},
        {"every version key cleared", {"SCHEMA_VERSION", "APP_SEED_VERSION", "V524_OPS_FINGERPRINT"}},
    };
    // The passes share one database: the second works on what the first left, and both are held
    // against the dump of the very first start.
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.what);
        for (const QString& key : pass.clearedKeys)
            ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = ?", {key}));
        Start();
        EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
        EXPECT_EQ(CatalogueDump(), first);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(ReadFile(log).contains("stopped"));
}

TEST_F(FirstStartTest, TheStartAfterTheFirstFindsNothingLeftToBuild)
{
    Start();
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    Start(); // the trace stays with the connection when the start reopens it
    // The connection holds a pointer to the local vector, so the trace is taken off before the
    // vector goes out of scope.
    gConn.SetTrace(nullptr);
    // With no traced statement the loop below would pass without checking anything.
    EXPECT_FALSE(statements.empty());
    for (const db::TracedStatement& s : statements) {
        // Trimming keeps leading blanks or line breaks from hiding the first word.
        const QString sql = s.sql.trimmed();
        EXPECT_FALSE(sql.startsWith("ALTER", Qt::CaseInsensitive) || sql.startsWith("CREATE", Qt::CaseInsensitive))
            << sql.toStdString();
    }
}
