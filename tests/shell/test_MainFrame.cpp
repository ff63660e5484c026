/*
 * Checks the main frame and its menu code against a database: menu tree, toolbar, status bar,
 * clock, logout and remembered window size. The fixture seeds a small menu catalogue and one
 * user's menu configuration before each case. A case then sets the session globals through SignIn
 * and builds a fraMain, which takes its content from those globals and the tables during
 * construction, so both must be in place first. Results are read from the frame's child widgets,
 * found by object name, or from the texts recorded in msgs, whose preset answers stand in for the
 * user's clicks.
 */
#include "DbFixture.h"
#include "TopLevelWindows.h"
#include "core/base/Session.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "shell/forms/fraMain.h"
#include "shell/forms/frmLogin.h"
#include "shell/mdlMenu.h"
#include "widgets/FormDispatch.h"
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int kTenant = 1;
constexpr int kUser = 5;
// The fixture inserts no module with this id. The row that carries it, NO_MODULE, is active and in
// tenant scope, yet is expected in no tree.
constexpr int kMissingModule = 999999;

// One row of tbl_SystemMenu as the fixture inserts it. The defaults make a row active with an
// existing module, so the catalogue spells out the last two fields just for its exceptions.
struct MenuRow {
    int id;
    // Zero is not null: ZERO_PARENT, with parent 0, is expected neither at the top level nor
    // anywhere else in the trees.
    QVariant parent; // null for a top-level row
    const char* key;
    const char* caption;
    // A row without a scope, here Accounts, is expected for TENANT and SUPER but not for PARTY.
    const char* scope; // nullptr: NULL
    int order;
    int active = 1;
    // When false, kMissingModule is stored in place of the id generated in SetUp.
    bool knownModule = true;
};

// A small catalogue of our own: each case's note says what it exercises.
const MenuRow kMenu[] = {
    {2, {}, "ROOT_LOGOUT", "LogOut", "TENANT", 0},
    {1, {}, "ROOT_ACCOUNTS", "Accounts", nullptr, 1},
    {10, 1, "RECEIPT", "Receipt", "TENANT", 1},
    {20, 10, "RECEIPT_LIST", "Receipt List", "TENANT", 1},
    {100, 1, "PAYMENT", "Payment", "TENANT", 2},         // switched off by the user
    {110, 100, "PAYMENT_LIST", "Payment List", "TENANT", 1}, // below a switched-off row
    {30, {}, "STOCK_ROOT", "Stock", "TENANT", 2},
    {5, 30, "STOCK_TAKE", "Stock Take", "BOTH", 3},
    {40, 5, "WAREHOUSE", "Warehouses", "TENANT", 1}, // its parent's id sorts before the grandparent's
    {50, {}, "TENANTS", "Tenants", "SUPER", 3},
    {60, {}, "PORTAL", "My Portal", "PARTY", 4},
    {70, {}, "HELP", "Help", "BOTH", 5},
    {80, {}, "OLD", "Old", "TENANT", 6, 0},
    {81, 80, "OLD_CHILD", "Below Old", "TENANT", 1},
    {90, {}, "NO_MODULE", "No Module", "TENANT", 7, 1, false},
    {95, 0, "ZERO_PARENT", "Zero Parent", "TENANT", 8},
};

// Gives each case the same catalogue and offers helpers to add toolbar rows, sign in and turn a
// frame's widgets into strings that compare in one expectation.
class MainFrameTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The cases compare whole lists of paths and buttons, so a row already in these tables
        // would show up as an extra entry.
        for (const char* table : {"tbl_SystemMenu", "tbl_UserMenuConfig", "tbl_UserSetting"})
            ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
        ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey IN "
                                                 "('APP_NAME','APP_FOOTER','SHOW_TOOLBAR_TENANT')")));
        // The database generates this id, so the catalogue rows take it from the member and not
        // from a constant.
        module = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) "
                           "VALUES ('TEST_SHELL', 'Shell', 1)"),
            {}, QStringLiteral("ModuleID"));
        ASSERT_GT(module, 0);
        // ShowInToolbar is 0 for the whole catalogue, so a toolbar case starts from just the rows
        // it adds itself.
        for (const MenuRow& r : kMenu)
            Exec("INSERT INTO tbl_SystemMenu (MenuID, ParentMenuID, ModuleID, MenuKey, MenuCaption, FormName, "
                 "MenuScope, MenuOrder, IsActive, ShowInToolbar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                 {r.id, r.parent, r.knownModule ? module : kMissingModule, r.key, r.caption,
                  QStringLiteral("frm") + r.caption, r.scope ? QVariant(r.scope) : QVariant(), r.order, r.active});
        // The user's own menu: one row off, one key configured twice.
        const std::pair<const char*, int> config[] = {{"PAYMENT", 0}, {"RECEIPT", 1}, {"RECEIPT", 1}};
        // PAYMENT switched off must also take Payment List out of the tenant's tree, and the
        // doubled RECEIPT must still give one tree item, not two.
        for (const auto& [key, show] : config)
            Exec("INSERT INTO tbl_UserMenuConfig (TenantID, UserID, MenuKey, ShowInMenu, ShowInToolbar) "
                 "VALUES (?, ?, ?, ?, 0)",
                 {kTenant, kUser, key, show});
    }

    // Windows go before the session is cleared and the base fixture torn down, so no frame
    // outlives the state it was built from.
    void TearDown() override
    {
        DeleteTopLevelWindows({"fraMain", "frmLogin"});
        ClearSession();
        DbTest::TearDown();
    }

    // Returns void because the ASSERT macros need that. A failure therefore leaves this helper but
    // not the case that called it, which runs on and is marked as failed.
    static void Exec(const char* sql, const QVariantList& params)
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(QString::fromLatin1(sql), params, &error)) << error.toStdString();
    }

    // Sets the session globals directly, without the login form. It leaves gPartyID alone, so a
    // case that needs a party sets it separately. Branch 0 is what the status bar shows as "(Not
    // Set)" for a tenant user.
    static void SignIn(const QString& scope, int userId = kUser)
    {
        gLoginScope = scope;
        gTenantID = kTenant;
        gUserID = userId;
        gBranchID = 0;
        gUsername = QStringLiteral("Party One (p1)");
    }

    // A toolbar row of the catalogue.
    static void AddToolbarRow(int id, const char* key, const char* form, QVariant toolbarOrder, int icon,
                              const char* scope = "TENANT", int active = 1)
    {
        // active is bound twice, to IsActive and to ShowInToolbar, so an inactive row is not
        // offered for the toolbar either. The caption is the key in lower case, and the fixed menu
        // order 50 counts when toolbarOrder is null.
        Exec("INSERT INTO tbl_SystemMenu (MenuID, MenuKey, MenuCaption, FormName, MenuScope, MenuOrder, IsActive, "
             "ShowInToolbar, ToolbarOrder, ToolbarIcon) VALUES (?, ?, ?, ?, ?, 50, ?, ?, ?, ?)",
             {id, key, QString::fromLatin1(key).toLower(), form, scope, active, active, toolbarOrder, icon});
    }

    // A plain insert, so the same key can be configured twice on purpose. A null order leaves the
    // position to the menu row.
    static void OwnToolbarRow(const char* key, QVariant order)
    {
        Exec("INSERT INTO tbl_UserMenuConfig (TenantID, UserID, MenuKey, ShowInMenu, ShowInToolbar, ToolbarOrder) "
             "VALUES (?, ?, ?, 1, 1, ?)",
             {kTenant, kUser, key, order});
    }

    // Reads the buttons straight from the tables, without a frame, and joins key and image, as in
    // "RECEIPT_TB:3", so that one comparison covers order, keys and images.
    static QStringList ButtonKeys()
    {
        QStringList keys;
        for (const mdlMenu::ToolbarButton& b : mdlMenu::LoadToolbarButtons())
            keys << b.key + QLatin1Char(':') + QString::number(b.image);
        return keys;
    }

    // findChild gives null unless a child has both this object name and this type, and the callers
    // use the result at once. Renaming a widget in the frame means renaming it here too.
    template <typename T>
    static T* Control(fraMain& frame, const char* name)
    {
        return frame.findChild<T*>(QString::fromLatin1(name));
    }

    // Lists the tree depth first, parents before their children, so the result checks the order as
    // well as the nesting. Each path is built from the item upwards: "Receipt List", then
    // "Receipt/Receipt List", then "Accounts/Receipt/Receipt List".
    static QStringList TreePaths(fraMain& frame)
    {
        QStringList paths;
        for (QTreeWidgetItemIterator it(Control<QTreeWidget>(frame, "tvMenu")); *it; ++it) {
            QString path = (*it)->text(0);
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                path = p->text(0) + QLatin1Char('/') + path;
            paths << path;
        }
        return paths;
    }

    // position is the number in the label's object name, so 4 reads sbPanel4. The buffer behind
    // qPrintable lives until the end of the full expression, which is long enough for the lookup.
    static QString Panel(fraMain& frame, int position)
    {
        return Control<QLabel>(frame, qPrintable(QStringLiteral("sbPanel%1").arg(position)))->text();
    }

    // Id of the module row inserted in SetUp, which the catalogue's menu rows refer to.
    qint64 module = 0;
};

} // namespace

TEST_F(MainFrameTest, TreeShowsTheScopesRowsInOrderWithEveryValidLevel)
{
    // A row needs its whole chain of parents. Below Old is active but its parent is not, so it
    // appears nowhere. Stock Take has scope BOTH, yet PARTY does not get it because Stock above it
    // is TENANT only. Warehouses hangs from 40 to 5 to 30, so rows cannot be attached simply in
    // order of id.
    const struct {
        const char* scope;
        int userId;
        QStringList paths;
    } cases[] = {
        // The user's switched-off row goes with everything below it.
        {"TENANT", kUser,
         {"LogOut", "Accounts", "Accounts/Receipt", "Accounts/Receipt/Receipt List", "Stock", "Stock/Stock Take",
          "Stock/Stock Take/Warehouses", "Help"}},
        // The system administrator's tree ignores any user configuration.
        {"SUPER", kUser,
         {"LogOut", "Accounts", "Accounts/Receipt", "Accounts/Receipt/Receipt List", "Accounts/Payment",
          "Accounts/Payment/Payment List", "Stock", "Stock/Stock Take", "Stock/Stock Take/Warehouses", "Tenants",
          "Help"}},
        {"PARTY", 7, {"My Portal", "Help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        SignIn(QString::fromLatin1(c.scope), c.userId);
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        fraMain frame;
        // Tracing covers the frame's construction alone and has to end here, because the vector it
        // writes to is destroyed with this round of the loop.
        gConn.SetTrace(nullptr);
        EXPECT_EQ(TreePaths(frame), c.paths);
        // The menu, the toolbar and the status texts come in one read.
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                                [](const auto& t) { return t.sql.contains(QLatin1String("tbl_SystemMenu")); }),
                  1);
        EXPECT_TRUE(msgs.texts.filter(QStringLiteral("LoadTreeMenu")).isEmpty());
    }

    SignIn(QStringLiteral("TENANT"));
    fraMain frame;
    // LogOut has order 0 and so takes index 0, which puts Accounts at 1 and Stock at 2.
    auto* tree = Control<QTreeWidget>(frame, "tvMenu");
    ASSERT_GE(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded()) << "Accounts opens after loading";
    EXPECT_FALSE(tree->topLevelItem(2)->isExpanded());
    // The item carries "M" followed by its MenuID, and Accounts is menu row 1.
    EXPECT_EQ(tree->topLevelItem(1)->data(0, Qt::UserRole).toString(), "M1");
}

TEST_F(MainFrameTest, ToolbarComesFromTheUsersOwnRowsOrTheCatalogueOrTheDefaults)
{
    AddToolbarRow(201, "PARTY_TB", "frmParty", 2, 2);
    AddToolbarRow(202, "RECEIPT_TB", "frmReceipt", 1, 3);
    AddToolbarRow(203, "SETTINGS_TB", "frmSettings", {}, 0); // no toolbar order: its menu order 50
    AddToolbarRow(204, "TENANTS_TB", "frmTenant", 0, 30, "SUPER");
    AddToolbarRow(205, "TOOLBAR_LOGOUT", "", 99, 29, "BOTH");
    AddToolbarRow(206, "OLD_TB", "frmOld", {}, 5, "TENANT", 0);

    SignIn(QStringLiteral("TENANT"));
    // Without own rows the catalogue decides, sorted 1, 2, 50, 99. The inactive OLD_TB and the
    // SUPER row are left out, and icon 0 comes back as image 1.
    EXPECT_EQ(ButtonKeys(), (QStringList{"RECEIPT_TB:3", "PARTY_TB:2", "SETTINGS_TB:1", "TOOLBAR_LOGOUT:29"}));
    // The system administrator's holds the installation's screens, not a tenant's.
    SignIn(QStringLiteral("SUPER"));
    // Icon 30 also comes back as image 1, while 29 is kept.
    EXPECT_EQ(ButtonKeys(), (QStringList{"TENANTS_TB:1", "TOOLBAR_LOGOUT:29"}));

    // Own rows: their order, the menu row's where they have none, no order at all first;
    // inactive menu rows count, out-of-scope ones do not, a key twice gives one button.
    SignIn(QStringLiteral("TENANT"));
    // This one own row is outside the tenant's scope and gives no button. It still keeps the
    // catalogue rows from being used, so the four default buttons appear.
    OwnToolbarRow("TENANTS_TB", 0);
    EXPECT_EQ(ButtonKeys(), (QStringList{"PARTY:2", "RECEIPT:3", "PAYMENT:4", "SETTINGS:9"}));
    OwnToolbarRow("TOOLBAR_LOGOUT", 1);
    OwnToolbarRow("PARTY_TB", {});
    OwnToolbarRow("OLD_TB", {});
    // Differs from PARTY_TB only in case and counts as the same key. The earlier position wins:
    // PARTY_TB has no order of its own and takes 2 from its menu row, ahead of this 7.
    OwnToolbarRow("party_tb", 7);
    EXPECT_EQ(ButtonKeys(), (QStringList{"OLD_TB:5", "TOOLBAR_LOGOUT:29", "PARTY_TB:2"}));

    // The frame must show the same buttons in the same order, with the key as the action's data
    // and the menu caption as its text.
    fraMain frame;
    QStringList shown;
    for (QAction* a : Control<QToolBar>(frame, "tbMain")->actions())
        shown << a->data().toString() + QLatin1Char(':') + a->text();
    EXPECT_EQ(shown, (QStringList{"OLD_TB:old_tb", "TOOLBAR_LOGOUT:toolbar_logout", "PARTY_TB:party_tb"}));
}

TEST_F(MainFrameTest, ToolbarSwitchesOfUserAndTenant)
{
    // The user's value decides when there is one: "yes" shows the toolbar against a tenant's "0",
    // and "0" hides it against a tenant's "1". Spaces are not trimmed, so " 1" counts as off. The
    // tenant's value applies when the user has no row, and with neither row the toolbar is shown.
    // SUPER ignores both.
    const struct {
        const char* scope;
        const char* user;   // nullptr: no row
        const char* tenant; // nullptr: no row
        bool shown;
    } cases[] = {
        {"TENANT", "1", nullptr, true},    {"TENANT", "yes", "0", true},      {"TENANT", "True", nullptr, true},
        {"TENANT", "0", "1", false},       {"TENANT", "no", nullptr, false},  {"TENANT", "off", nullptr, false},
        {"TENANT", " 1", nullptr, false},  {"TENANT", nullptr, "0", false},   {"TENANT", "", "0", false},
        {"TENANT", nullptr, nullptr, true}, {"SUPER", "0", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scope) + " user=" + (c.user ? c.user : "-") + " tenant="
                     + (c.tenant ? c.tenant : "-"));
        // A null pointer in a case means that the row is absent, so the rows of the previous round
        // have to go first.
        Exec("DELETE FROM tbl_UserSetting", {});
        Exec("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'SHOW_TOOLBAR_TENANT'", {});
        if (c.user)
            Exec("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) "
                 "VALUES (?, ?, 'SHOW_TOOLBAR_USER', ?)",
                 {kTenant, kUser, c.user});
        if (c.tenant)
            Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                 "VALUES (?, NULL, 'SHOW_TOOLBAR_TENANT', ?)",
                 {kTenant, c.tenant});
        SignIn(QString::fromLatin1(c.scope));
        EXPECT_EQ(mdlMenu::IsToolbarEnabled(), c.shown);
        EXPECT_EQ(mdlMenu::LoadMainFrame().toolbarEnabled, c.shown); // as the frame reads it with its menu
    }
    fraMain frame; // the last case: shown
    // isHidden reports whether the toolbar itself was hidden, so it works on a frame that is never
    // shown. isVisible would be false for both frames here.
    EXPECT_FALSE(Control<QToolBar>(frame, "tbMain")->isHidden());
    SignIn(QStringLiteral("TENANT"));
    Exec("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) "
         "VALUES (?, ?, 'SHOW_TOOLBAR_USER', '0')",
         {kTenant, kUser});
    fraMain hidden;
    EXPECT_TRUE(Control<QToolBar>(hidden, "tbMain")->isHidden());
}

TEST_F(MainFrameTest, StatusBarNamesTheSignedInUser)
{
    // The rows inserted next use fixed ids, so rows already holding those ids are removed first.
    Exec("DELETE FROM tbl_Tenant WHERE TenantID = ?", {kTenant});
    Exec("DELETE FROM tbl_User WHERE UserID = ?", {kUser});
    Exec("INSERT INTO tbl_Tenant (TenantID, TenantName, TenantCode, IsActive) VALUES (?, 'Acme Travel', 'ACME', 1)",
         {kTenant});
    Exec("INSERT INTO tbl_User (UserID, TenantID, Username, IsActive) VALUES (?, ?, 'clerk', 1)", {kUser, kTenant});
    // The two settings are stored under tenant 0 and under NULL, and tenant 1 must find both: the
    // sixth panel joins them as "VORN | Desk".
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (0, 'APP_NAME', 'VORN')", {});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (NULL, 'APP_FOOTER', 'Desk')",
         {});
    // SetUp does not clear this key, so it is replaced here.
    Exec("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'APP_SEED_VERSION'", {});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (0, 'APP_SEED_VERSION', '5.24.3')",
         {});
    // The tenant user's name comes from tbl_User ("clerk"), while the party's is the gUsername set
    // by SignIn. SUPER gets fixed texts although the same tenant and user ids are set.
    const struct {
        const char* scope;
        QStringList panels;
    } cases[] = {
        {"SUPER", {"Tenant: SYSTEM", "User: SUPER ADMIN", "Branch: ALL"}},
        {"TENANT", {"Tenant: Acme Travel", "User: clerk", "Branch: (Not Set)"}},
        {"PARTY", {"Tenant: Acme Travel", "Party: Party One (p1)", "Portal: Party Self-Service"}},
    };
    for (const auto& c : cases) {
        SignIn(QString::fromLatin1(c.scope));
        fraMain frame;
        EXPECT_EQ((QStringList{Panel(frame, 1), Panel(frame, 2), Panel(frame, 3)}), c.panels) << c.scope;
        EXPECT_EQ(Panel(frame, 6), "VORN | Desk");
        // A newly built frame holds just the label here. ShowClock puts the date behind it.
        EXPECT_EQ(Panel(frame, 4), "Date");
        // The seed version comes with the frame's one read.
        EXPECT_EQ(frame.windowTitle(), "VORN - App " + kAppVersion + "   -   Seed 5.24.3") << c.scope;
    }
}

TEST_F(MainFrameTest, ClockShowsEnglishMonthsWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default. The default applies to the
    // whole process, so it is put back at the end for the cases that follow.
    const QLocale previous;
    // German abbreviates both March and December differently from English, so a month name taken
    // from the locale would fail either date below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SignIn(QStringLiteral("TENANT"));
    fraMain frame;
    // Passing the time in keeps the result independent of the real clock. Day 3 and 9:05 check the
    // leading zeros, and 21:05 further down checks the 24-hour form.
    frame.ShowClock(QDateTime(QDate(2026, 3, 3), QTime(9, 5)));
    EXPECT_EQ(Panel(frame, 4), "Date: 03-Mar-2026");
    EXPECT_EQ(Panel(frame, 5), "Time: 09:05:00");
    frame.ShowClock(QDateTime(QDate(2026, 12, 24), QTime(21, 5)));
    EXPECT_EQ(Panel(frame, 4), "Date: 24-Dec-2026");
    EXPECT_EQ(Panel(frame, 5), "Time: 21:05:00");
    QLocale::setDefault(previous);
}

TEST_F(MainFrameTest, ToolbarButtonsOpenTheirRowsFormOrLogOut)
{
    AddToolbarRow(201, "NOWHERE_TB", "frmNowhere", 1, 2);
    // The key is in lower case and the row has no form, so the logout button has to be recognised
    // by its key whatever the case.
    AddToolbarRow(202, "toolbar_logout", "", 2, 29);
    SignIn(QStringLiteral("TENANT"));
    fraMain frame;
    msgs.Clear(); // the dashboard's refusal: the user holds no rights
    const QList<QAction*> buttons = Control<QToolBar>(frame, "tbMain")->actions();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->trigger();
    // The form name is reported in upper case although the row stores "frmNowhere".
    EXPECT_EQ(msgs.texts, QStringList{"Form not registered : FRMNOWHERE"});
    msgs.Clear();
    // trigger runs the handler before it returns, so the answer to the question must be set
    // beforehand. Answering No has to leave the session as it was.
    msgs.answers = {MsgResult::No};
    buttons[1]->trigger();
    EXPECT_EQ(msgs.texts, QStringList{"Are you sure you want to logout?"});
    EXPECT_EQ(gLoginScope, "TENANT");
}

TEST_F(MainFrameTest, LogoutClearsTheSessionAndShowsTheLogin)
{
    SignIn(QStringLiteral("TENANT"));
    gPartyID = 12;
    // The frame is created on the heap because logging out deletes it, and the QPointer turns null
    // when that happens, which is what the case checks.
    QPointer<fraMain> frame = new fraMain;
    frame->show();

    msgs.answers = {MsgResult::No};
    OpenFormByName(QStringLiteral("LOGOUT_SYSTEM"));
    EXPECT_EQ(gTenantID, kTenant);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());

    msgs.answers = {MsgResult::Yes};
    // The same command as before in lower case, which must work equally.
    OpenFormByName(QStringLiteral("logout_system"));
    // Deferred deletions wait for an event loop, and none runs here, so they are carried out by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(gTenantID, 0);
    EXPECT_EQ(gUserID, 0);
    EXPECT_EQ(gLoginScope, "");
    EXPECT_EQ(gUsername, "");
    EXPECT_EQ(gPartyID, 0) << "logout clears the party too";
    // qobject_cast gives null for other kinds of window, so the count is of visible login forms,
    // and there must be exactly one.
    int logins = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        logins += qobject_cast<frmLogin*>(w) && w->isVisible();
    EXPECT_EQ(logins, 1);
    gPartyID = 0;
}

namespace {

// The frame as the user sees it, shown and laid out.
QPointer<fraMain> ShowFrame()
{
    // The QPointer does not own the frame, so the caller ends its life with CloseFrame.
    QPointer<fraMain> frame = new fraMain;
    frame->show();
    QApplication::processEvents();
    return frame;
}

// Closing may only post the deletion, so it is flushed here. The size case relies on the geometry
// having been stored by the time this returns, since it opens the next frame straight away.
void CloseFrame(QPointer<fraMain>& frame)
{
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(MainFrameTest, FillsTheWindowWithTheMenuAndWorkspaceWhenNoLandingFormOpens)
{
    SignIn(QStringLiteral("TENANT")); // the user's role holds no right to the dashboard
    // Normal is how a window manager that ignores maximising shows the frame.
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        // A size stored by an earlier round or case would be restored, so the file is removed to
        // get the state of a first sign-in.
        QFile::remove(fraMain::GeometryFile());
        msgs.Clear();
        // Built here and not through ShowFrame, because the window state is checked and changed
        // before the frame is shown.
        QPointer<fraMain> frame = new fraMain;
        EXPECT_TRUE(frame->isMaximized()) << "the first sign-in opens maximised";
        if (!maximised)
            frame->setWindowState(Qt::WindowNoState);
        frame->show();
        QApplication::processEvents();
        EXPECT_EQ(msgs.texts, QStringList{}) << "no screen it may not open is tried";
        EXPECT_GE(frame->frameGeometry().width(), 800);
        EXPECT_GE(frame->frameGeometry().height(), 500);
        const QWidget* central = frame->centralWidget();
        const auto* left = Control<QWidget>(*frame, "picLeft");
        const auto* workspace = Control<QWidget>(*frame, "picWorkspace");
        const auto* tree = Control<QTreeWidget>(*frame, "tvMenu");
        EXPECT_TRUE(tree->isVisible());
        EXPECT_GE(tree->height(), 60);
        EXPECT_LE(tree->geometry().bottom(), left->height());
        EXPECT_EQ(left->height(), central->height());
        EXPECT_EQ(workspace->height(), central->height());
        // The two panes must share the full width with no gap or overlap between them.
        EXPECT_EQ(left->width() + workspace->width(), central->width());
        CloseFrame(frame);
    }
}

TEST_F(MainFrameTest, OpensAtTheSizeEachUserLastLeftIt)
{
    QFile::remove(fraMain::GeometryFile());
    SignIn(QStringLiteral("TENANT"));
    QPointer<fraMain> frame = ShowFrame();
    // The first frame opens maximised, so it must leave that state before a size of its own can be
    // set and remembered.
    frame->showNormal();
    frame->resize(810, 520);
    QApplication::processEvents();
    CloseFrame(frame);

    frame = ShowFrame();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(810, 520));
    // Leaving it maximised must store that state without losing the 810 by 520 set before, which
    // the last part checks.
    frame->showMaximized();
    QApplication::processEvents();
    CloseFrame(frame);

    SignIn(QStringLiteral("TENANT"), kUser + 1); // another user keeps the first-time size
    frame = ShowFrame();
    EXPECT_TRUE(frame->isMaximized());
    // Closing the other user's frame must not overwrite what was stored for the first user.
    CloseFrame(frame);

    SignIn(QStringLiteral("TENANT"));
    frame = ShowFrame();
    EXPECT_TRUE(frame->isMaximized()) << "left maximised, back maximised";
    // Leaving the maximised state brings back the normal geometry, which was set two frames
    // earlier for this user.
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(810, 520)) << "with its normal size kept";
    CloseFrame(frame);
}
