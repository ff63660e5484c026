/*
 * Drives the toolbar and menu layout forms as a user would, by finding their widgets by object
 * name and clicking them, then checks what reached tbl_UserMenuConfig. The fixture replaces the
 * menu catalogue with one folder of numbered entries and signs in a user whose role may view
 * settings. Each check goes three ways: the message boxes recorded, the stored rows, and a newly
 * built main frame standing for the next sign-in. Both forms write to the same table, so the tests
 * chiefly guard that a save or reset in one leaves the other's part alone.
 */
#include "DbFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "shell/forms/fraMain.h"
#include "widgets/Workspace.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr int kConfigTenant = 1;
constexpr int kConfigUser = 5;
constexpr int kRole = 3;
constexpr int kItems = 22;

// Pads the number to two digits, so Key(5) is "ITEM_05" and Key(20) is "ITEM_20".
QString Key(int i)
{
    return QStringLiteral("ITEM_%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Padded like Key. Captions serve as exact search texts in Select and HideInMenu, so each must
// stay unique within its list.
QString Caption(int i)
{
    return QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
}

// A widget released with deleteLater is destroyed only when its DeferredDelete event is delivered.
// No event loop runs between a test's steps, so the event is sent by hand; without this, a
// QPointer to a closed form would not turn null.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MenuConfigTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Building the template database (first test of a process) unhooks the fixture's recorder.
        boxes.emplace();
        // Emptying the catalogue makes the rows inserted below its sole content, which the exact
        // counts and positions in the tests rely on.
        for (const char* table : {"tbl_SystemMenu", "tbl_UserMenuConfig", "tbl_UserSetting"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        Exec(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'SHOW_TOOLBAR_TENANT'"));
        const qint64 module = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) "
                           "VALUES ('TEST_CFG', 'Cfg', 1)"),
            {}, QStringLiteral("ModuleID"));
        // The folder has no FormName, so the toolbar form does not offer it, while the menu form
        // lists it as its first row.
        Exec(QStringLiteral("INSERT INTO tbl_SystemMenu (MenuID, ModuleID, MenuKey, MenuCaption, MenuScope, MenuOrder, "
                            "IsActive) VALUES (1, ?, 'ROOT_TOOLS', 'Tools', 'TENANT', 1, 1)"),
             {module});
        // A folder of entries; the first three make up the catalogue's toolbar.
        for (int i = 1; i <= kItems; ++i)
            Exec(QStringLiteral("INSERT INTO tbl_SystemMenu (MenuID, ParentMenuID, ModuleID, MenuKey, MenuCaption, "
                                "FormName, MenuScope, MenuOrder, IsActive, ShowInToolbar, ToolbarOrder, ToolbarIcon) "
                                "VALUES (?, 1, ?, ?, ?, ?, 'TENANT', ?, 1, ?, ?, ?)"),
                 {100 + i, module, Key(i), Caption(i), QStringLiteral("frmItem%1").arg(i), i, i <= 3 ? 1 : 0, i, i});
        // Only kRole gets the grant here; FormsNeedTheSettingsViewRight uses kRole + 1 as the role
        // without it.
        Exec(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                            "VALUES (?, ?, 'SETTINGS_VIEW', 1)"),
             {kConfigTenant, kRole});
        mdlPermission::ClearActionPermissions();
        gLoginScope = QStringLiteral("TENANT");
        gTenantID = kConfigTenant;
        gUserID = kConfigUser;
        gRoleID = kRole;
        host.setLayout(new QVBoxLayout);
        host.show(); // a form refuses to open when it is shown
        SetWorkspaceHost(&host);
    }

    void TearDown() override
    {
        // The form is closed and its deferred deletion delivered while the host, the session and
        // the database fixture are still in place. The later steps take those away, so the order
        // matters.
        CloseWorkspaceForm();
        FlushDeletes();
        SetWorkspaceHost(nullptr);
        ClearSession();
        DbTest::TearDown();
    }

    // The ASSERT leaves only this function: a failed statement marks the test as failed, but the
    // caller carries on with its next line.
    static void Exec(const QString& sql, const QVariantList& params = {})
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(sql, params, &error)) << error.toStdString();
    }

    // The user's rows, each row's columns joined by ':'.
    static QStringList Rows(const char* columns, const char* where = "1 = 1", const char* order = "ConfigID")
    {
        QStringList rows;
        // The columns, condition and order are spliced in as SQL text, so pass literals only;
        // tenant and user are bound as parameters. With "MenuKey, ToolbarOrder" a row comes back
        // as "ITEM_01:1".
        const QString sql = QStringLiteral("SELECT %1 FROM tbl_UserMenuConfig WHERE TenantID = ? AND UserID = ? "
                                           "AND %2 ORDER BY %3")
                                .arg(QString::fromLatin1(columns), QString::fromLatin1(where), QString::fromLatin1(order));
        auto rs = gConn.Query(sql, {kConfigTenant, kConfigUser});
        // A query that yields no record set gives an empty list, the same result as no matching
        // rows.
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << rs->Value(i).toString();
            rows << values.join(QLatin1Char(':'));
        }
        return rows;
    }

    static QStringList StoredToolbar() { return Rows("MenuKey, ToolbarOrder", "ShowInToolbar = 1", "ToolbarOrder"); }
    // Ordered by ConfigID but without showing it, so comparing two results covers the content and
    // sequence of the rows, not their ids.
    static QStringList StoredRows() { return Rows("MenuKey, ShowInMenu, ShowInToolbar, ToolbarOrder"); }
    static QStringList HiddenKeys() { return Rows("MenuKey", "ShowInMenu = 0"); }

    // ASSERT cannot be used in a function that returns a value, so a form that fails to open is
    // only recorded here and the caller must check the pointer before using it.
    QPointer<QWidget> Open(const char* form)
    {
        QPointer<QWidget> shown = OpenWorkspaceForm(QString::fromLatin1(form));
        EXPECT_TRUE(shown) << form;
        return shown;
    }

    static QTreeWidget* List(QWidget* form, const char* name)
    {
        return form->findChild<QTreeWidget*>(QString::fromLatin1(name));
    }

    // Deletions are flushed before returning, so if the click closed the form, list pointers taken
    // from it are dangling by then. Check the form's QPointer first.
    static void Click(QWidget* form, const char* button)
    {
        form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        FlushDeletes();
    }

    static QStringList Texts(QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    // Searches column 0 of the top-level items and insists on a single match, so a missing or
    // doubled entry fails here instead of selecting the wrong row.
    static void Select(QTreeWidget* list, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found[0]);
    }

    // Unticks the menu entries at these positions and saves the layout.
    void HideInMenu(const QList<int>& items)
    {
        boxes->Clear();
        QPointer<QWidget> form = Open("frmMenuConfig");
        ASSERT_TRUE(form);
        QTreeWidget* list = List(form, "lvwMenuItems");
        for (int i : items) {
            // The menu form indents a folder's entries by two spaces, so the search text for entry
            // 5 is "  Item 05".
            const auto found = list->findItems(QStringLiteral("  ") + Caption(i), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            found[0]->setCheckState(0, Qt::Unchecked);
        }
        Click(form, "cmdSave");
        // value(0) gives an empty string when no box was shown, so a silent save fails the
        // comparison instead of indexing past the end.
        EXPECT_EQ(boxes->texts.value(0), "Menu layout saved. Changes take effect next login.");
        EXPECT_TRUE(form.isNull());
        boxes->Clear();
    }

    // What the next sign-in shows: the toolbar's buttons and the tree's entries.
    std::pair<QStringList, QStringList> NextSignIn()
    {
        QStringList buttons, tree;
        {
            // The inner block destroys the frame before the fixture's host is put back; the
            // results are copied out as strings beforehand.
            fraMain frame;
            for (QAction* a : frame.findChild<QToolBar*>(QStringLiteral("tbMain"))->actions())
                buttons << a->data().toString();
            // The iterator also descends into folders, so nested entries are collected. Their
            // captions carry no indent here, unlike in the menu form's list.
            for (QTreeWidgetItemIterator it(frame.findChild<QTreeWidget*>(QStringLiteral("tvMenu"))); *it; ++it)
                tree << (*it)->text(0);
        }
        SetWorkspaceHost(&host); // the frame had its own
        return {buttons, tree};
    }

    QWidget host;
    std::optional<MsgBoxRecorder> boxes;
};

} // namespace

TEST_F(MenuConfigTest, ToolbarAndMenuLayoutSurviveEachOthersSaves)
{
    HideInMenu({5});

    QPointer<QWidget> form = Open("frmToolbarConfig");
    ASSERT_TRUE(form);
    QTreeWidget* available = List(form, "lvwAvailable");
    QTreeWidget* toolbar = List(form, "lvwToolbar");
    EXPECT_EQ(Texts(available, 0).size(), kItems) << "the folder opens no form";
    EXPECT_EQ(Texts(toolbar, 0), (QStringList{Caption(1), Caption(2), Caption(3)})) << "the catalogue's toolbar";
    EXPECT_EQ(Texts(toolbar, 1), (QStringList{"1", "2", "3"}));

    // Item 02 is already on the catalogue's toolbar, so adding it must only bring up the message;
    // the final stored list shows it once.
    Select(available, Caption(2));
    Click(form, "cmdAdd");
    EXPECT_EQ(boxes->texts, QStringList{"Already in toolbar"});
    // Seventeen additions to the catalogue's three give a toolbar of 20 entries.
    for (int i = 4; i <= 20; ++i) {
        Select(available, Caption(i));
        Click(form, "cmdAdd");
    }
    // Item 20 was added last, so Down leaves it in place and Up swaps it with Item 19. That is why
    // the expected rows end in "ITEM_20:19" and "ITEM_19:20".
    Select(toolbar, Caption(20));
    Click(form, "cmdDown"); // already last
    Click(form, "cmdUp");
    EXPECT_EQ(toolbar->currentItem()->text(0), Caption(20)) << "the moved entry stays selected";
    boxes->Clear();
    Click(form, "cmdSave");
    EXPECT_EQ(boxes->texts, QStringList{"Toolbar saved. Changes take effect next login."});
    EXPECT_TRUE(form.isNull());

    QStringList expected;
    for (int i = 1; i <= 18; ++i)
        expected << Key(i) + QStringLiteral(":%1").arg(i);
    expected << Key(20) + QStringLiteral(":19") << Key(19) + QStringLiteral(":20");
    EXPECT_EQ(StoredToolbar(), expected);
    EXPECT_EQ(HiddenKeys(), QStringList{Key(5)}) << "the toolbar save keeps the hidden entry hidden";

    auto [buttons, tree] = NextSignIn();
    EXPECT_EQ(buttons.size(), 20);
    // Index 18 is the nineteenth button, the place Item 20 was moved up to.
    EXPECT_EQ(buttons.value(18), Key(20));
    EXPECT_FALSE(tree.contains(Caption(5)));
    EXPECT_TRUE(tree.contains(Caption(6)));

    // The menu form shows the stored layout; saving it again keeps the toolbar.
    form = Open("frmMenuConfig");
    ASSERT_TRUE(form);
    QTreeWidget* items = List(form, "lvwMenuItems");
    EXPECT_EQ(Texts(items, 0).mid(0, 2), (QStringList{"Tools", "  Item 01"}));
    // Row 0 is the folder, so row n holds entry n: rows 4 to 6 are entries 4, 5 and 6, and only 5
    // was hidden.
    EXPECT_EQ(Texts(items, 2).mid(4, 3), (QStringList{"Visible", "Hidden", "Visible"}));
    // Entry 5 is already unticked from the stored layout, so entry 6 is the actual change.
    HideInMenu({5, 6});
    EXPECT_EQ(StoredToolbar(), expected);
    std::tie(buttons, tree) = NextSignIn();
    EXPECT_EQ(buttons.size(), 20);
    EXPECT_FALSE(tree.contains(Caption(5)) || tree.contains(Caption(6)));
    EXPECT_TRUE(tree.contains(Caption(7)));
}

TEST_F(MenuConfigTest, SavesAreAllOrNothing)
{
    // Gives the user stored rows first, so a save that removed them and then failed without
    // restoring them would show up in the comparison.
    HideInMenu({5});
    for (const char* formName : {"frmToolbarConfig", "frmMenuConfig"}) {
        SCOPED_TRACE(formName);
        const QStringList before = StoredRows();
        QPointer<QWidget> form = Open(formName);
        ASSERT_TRUE(form);
        // The failure is armed only after the form has loaded, so it strikes during the save. It
        // is switched off again before StoredRows runs its own query.
        gConn.FailNthStatement(4);
        Click(form, "cmdSave");
        gConn.FailNthStatement(0);
        ASSERT_EQ(boxes->texts.size(), 1);
        EXPECT_TRUE(boxes->texts[0].startsWith("Save Error: ")) << boxes->texts[0].toStdString();
        EXPECT_FALSE(form.isNull()) << "the form stays open";
        EXPECT_EQ(StoredRows(), before);
        boxes->Clear();
    }
}

TEST_F(MenuConfigTest, ResetsRestoreOnlyTheirOwnDefault)
{
    HideInMenu({5});
    QPointer<QWidget> form = Open("frmToolbarConfig");
    // Saving without edits stores the catalogue's three buttons as the user's own, giving the menu
    // reset something it must not touch.
    Click(form, "cmdSave");
    boxes->Clear();
    const QStringList toolbar = StoredToolbar();
    ASSERT_EQ(toolbar.size(), 3);

    form = Open("frmMenuConfig");
    // Answering No leaves the form open and records only the question. The Yes that follows
    // records the question again plus the confirmation, hence three texts in all.
    boxes->answers = {MsgResult::No};
    Click(form, "cmdReset");
    EXPECT_FALSE(form.isNull());
    boxes->answers = {MsgResult::Yes};
    Click(form, "cmdReset");
    EXPECT_EQ(boxes->texts, (QStringList{"Reset to system default menu?", "Reset to system default menu?",
                                       "Reset to default. Changes take effect next login."}));
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(StoredToolbar(), toolbar);
    EXPECT_TRUE(NextSignIn().second.contains(Caption(5)));

    // Hides the entry again, since the menu reset brought it back; the toolbar reset must then
    // clear the stored buttons and leave this row hidden.
    HideInMenu({5});
    form = Open("frmToolbarConfig");
    Click(form, "cmdReset");
    EXPECT_TRUE(StoredToolbar().isEmpty());
    EXPECT_EQ(HiddenKeys(), QStringList{Key(5)});
    EXPECT_FALSE(NextSignIn().second.contains(Caption(5)));
}

TEST_F(MenuConfigTest, FormsNeedTheSettingsViewRight)
{
    // SUPER opens both forms with role 0, for which the fixture grants nothing, while a tenant
    // user depends on the role's grant.
    const struct {
        const char* scope;
        int role;
        bool opens;
    } cases[] = {{"TENANT", kRole, true}, {"TENANT", kRole + 1, false}, {"SUPER", 0, true}};
    for (const auto& c : cases) {
        for (const char* formName : {"frmToolbarConfig", "frmMenuConfig"}) {
            SCOPED_TRACE(std::string(formName) + " " + c.scope + " role " + std::to_string(c.role));
            gLoginScope = QString::fromLatin1(c.scope);
            gRoleID = c.role;
            boxes->Clear();
            const bool opened = OpenWorkspaceForm(QString::fromLatin1(formName)) != nullptr;
            FlushDeletes();
            EXPECT_EQ(opened, c.opens);
            const QString denied = QStringLiteral("Access Denied: This needs the right \"Settings View\" (SETTINGS_VIEW). "
                                                  "No role holds it yet.");
            EXPECT_EQ(boxes->texts, c.opens ? QStringList{} : QStringList{denied});
        }
    }
}
