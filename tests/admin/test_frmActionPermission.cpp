/*
 * Tests the screen that grants action rights to a role, and the save behind it. SetUp replaces the
 * catalogue of keys with a small one and gives rights to two roles: CLERK, which is mostly the one
 * edited, and the signed-in MANAGER. A test chooses a role, toggles cells and saves, then compares
 * the list, the stored grants and the answers of mdlPermission. Failures are injected through
 * gConn by statement number, so the number of statements a save runs matters to these tests.
 */
#include "AdminFixture.h"
#include "admin/mdlActionPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace {

class ActionRightsTest : public AdminFormTest {
public:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        // A catalogue of its own keeps the lists short and known.
        Exec("DELETE FROM tbl_ActionKey");
        Exec("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('FLEET', 'Fleet', 1)");
        // Pairs of key and module key. ORPHAN_KEY names a module that does not exist, so it is
        // listed with an empty module.
        const char* keys[][2] = {
            {"FLEET_VIEW", "FLEET"}, {"FLEET_ADD", "FLEET"}, {"ROLE_VIEW", "SYSTEM"},
            {"ACTIONPERMISSION_VIEW", "SYSTEM"}, {"ACTIONPERMISSION_EDIT", "SYSTEM"}, {"ORPHAN_KEY", "NOWHERE"},
        };
        for (const auto& k : keys)
            Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES (?, ?, ?, 1)",
                 {QString::fromLatin1(k[0]), QString::fromLatin1(k[0]).toLower(), QString::fromLatin1(k[1])});
        // Inactive, and so never listed, yet CLERK is granted it below. That shows whether a save
        // leaves alone the rights it does not display.
        Exec("INSERT INTO tbl_ActionKey (ActionKey, ModuleKey, IsActive) VALUES ('FLEET_OLD', 'FLEET', 0)");
        clerk = AddRole(QStringLiteral("CLERK"));
        Grant({"FLEET_ADD", "FLEET_OLD"}, clerk);
        Grant({"ACTIONPERMISSION_VIEW", "ACTIONPERMISSION_EDIT", "ROLE_VIEW"});
    }
    // YES or NO as the list shows it, which may differ from the table until saved; empty when the
    // key is not listed.
    QString Allowed(const char* key) const
    {
        const QTreeWidgetItem* row = Row(QString::fromLatin1(key), 2);
        return row ? row->text(4) : QString();
    }
    // One "KEY=value" text for each stored grant. Sorting by key lets whole lists be compared.
    QStringList Rights(int roleId) const
    {
        QStringList rights;
        auto rs = gConn.Query("SELECT ActionKey, IsAllowed FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                              "ORDER BY ActionKey",
                              {tenant, roleId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rights << rs->Text("ActionKey") + "=" + rs->Text("IsAllowed");
        return rights;
    }

    int clerk = 0;
};

} // namespace

TEST_F(ActionRightsTest, ListsTogglesAndSavesTheRightsOfARole)
{
    ASSERT_TRUE(Open("frmActionPermission"));
    // Nothing is listed until a role is chosen.
    EXPECT_EQ(List()->topLevelItemCount(), 0);

    Choose("cmbRole", QStringLiteral("CLERK"));
    // Keys without a module come first; inactive keys are not listed.
    EXPECT_EQ(ColumnTexts(2).first(), "ORPHAN_KEY");
    EXPECT_EQ(ColumnTexts(1).first(), "");
    EXPECT_FALSE(Row(QStringLiteral("FLEET_OLD"), 2));
    EXPECT_EQ(Allowed("FLEET_ADD"), "YES");
    EXPECT_EQ(Allowed("FLEET_VIEW"), "NO");

    Choose("cmbModule", QStringLiteral("Fleet"));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"FLEET_ADD", "FLEET_VIEW"}));
    QTreeWidgetItem* view = Row(QStringLiteral("FLEET_VIEW"), 2);
    // Just one of these two clicks may count: NO then ends as YES, while two toggles would lead
    // back to NO.
    ClickCell(view, 4, Qt::RightButton);
    ClickCell(view, 3);
    // Two clicks cancel out: YES, NO, YES.
    ClickCell(Row(QStringLiteral("FLEET_ADD"), 2), 4);
    ClickCell(Row(QStringLiteral("FLEET_ADD"), 2), 4);
    EXPECT_EQ(Allowed("FLEET_VIEW"), "YES");
    EXPECT_EQ(Allowed("FLEET_ADD"), "YES");
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Permissions Saved Successfully"});
    // FLEET_VIEW is new, and FLEET_OLD is still granted although the list never showed it.
    EXPECT_EQ(Rights(clerk), (QStringList{"FLEET_ADD=1", "FLEET_OLD=1", "FLEET_VIEW=1"}));
    EXPECT_EQ(Allowed("FLEET_VIEW"), "YES") << "the list keeps what was saved";

    // REFRESH and F5 throw toggled cells away.
    for (const auto& refresh : {std::function<void()>([this] { Click("cmdReload"); }),
                                std::function<void()>([this] { QTest::keyClick(List(), Qt::Key_F5); })}) {
        // The stored right is YES and the click only changes the cell. As the refresh brings YES
        // back, the second round starts from the same state.
        ClickCell(Row(QStringLiteral("FLEET_VIEW"), 2), 4);
        EXPECT_EQ(Allowed("FLEET_VIEW"), "NO");
        refresh();
        EXPECT_EQ(Allowed("FLEET_VIEW"), "YES");
    }
}

TEST_F(ActionRightsTest, UntickingARightOfTheOwnRoleCountsAtOnce)
{
    // Makes sure the right is held beforehand, so the refusal after the save can only come from
    // the save.
    ASSERT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("ROLE_VIEW")));
    ASSERT_TRUE(Open("frmActionPermission"));
    Choose("cmbRole", QStringLiteral("MANAGER"));
    ClickCell(Row(QStringLiteral("ROLE_VIEW"), 2), 4);
    Click("cmdSave");
    // No new sign-in and no explicit reload come between: the save itself has to make the change
    // count for the signed-in role.
    EXPECT_FALSE(mdlPermission::IsActionAllowed(QStringLiteral("ROLE_VIEW")));
    EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("ACTIONPERMISSION_EDIT")));

    // Saving another role leaves the cache loaded for the own role: no statement runs.
    Choose("cmbRole", QStringLiteral("CLERK"));
    Click("cmdSave");
    // Armed after the save. If the next check read the database it would use up the failure, and
    // the SELECT 1 after it would succeed.
    gConn.FailNthStatement(1);
    EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("ACTIONPERMISSION_VIEW")));
    EXPECT_FALSE(gConn.Execute(QStringLiteral("SELECT 1"))) << "the test read the database";
    gConn.FailNthStatement(0);
}

TEST_F(ActionRightsTest, RefusalsAndFailuresKeepTheStoredRights)
{
    // Taken once, before the cases, since none of them may change it.
    const QStringList before = Rights(clerk);
    const struct {
        const char* name;
        bool editRight;
        bool chooseRole;
        // Which statement of the save fails; 0 arms nothing.
        int failStatement;
        QStringList messages;
    } cases[] = {
        {"no role chosen", true, false, 0, {"Select Role"}},
        {"view right only", false, true, 0, {
         "Access Denied: This needs the right \"actionpermission_edit\" (ACTIONPERMISSION_EDIT). "
         "No role holds it yet."}},
        {"a statement fails", true, true, 2, {"SaveActionPermissions Error: Injected failure"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights from the case before would otherwise remain, and the second case depends on the
        // edit right being absent. The grants of CLERK are not affected, as the comparison at the
        // end shows.
        RevokeAll();
        Grant(c.editRight ? QStringList{"ACTIONPERMISSION_VIEW", "ACTIONPERMISSION_EDIT"}
                          : QStringList{"ACTIONPERMISSION_VIEW"});
        ASSERT_TRUE(Open("frmActionPermission"));
        if (c.chooseRole) {
            Choose("cmbRole", QStringLiteral("CLERK"));
            // Leaves an unsaved change in the list, so a save that slipped through would show up
            // in the stored rights.
            ClickCell(Row(QStringLiteral("FLEET_VIEW"), 2), 4);
        }
        msgs.Clear();
        // Armed directly before the click, so that the count starts with the save, and disarmed
        // before Rights reads the table.
        gConn.FailNthStatement(c.failStatement);
        Click("cmdSave");
        gConn.FailNthStatement(0);
        EXPECT_EQ(msgs.texts, c.messages);
        EXPECT_EQ(Rights(clerk), before);
    }
}

TEST_F(ActionRightsTest, ManyRowsAreWrittenInChunksOfOneTransaction)
{
    QList<mdlActionPermission::ActionRight> rights;
    // Even numbers are allowed, odd ones not: 125 of each.
    for (int i = 0; i < 250; ++i)
        rights.append({.actionKey = QStringLiteral("KEY_%1").arg(i), .allowed = i % 2 == 0});
    gConn.FailNthStatement(5); // the third chunk
    EXPECT_FALSE(mdlActionPermission::SaveActionPermissions(clerk, rights));
    gConn.FailNthStatement(0);
    // The chunks written before the failure must be gone too; any KEY row left here would mean a
    // half-saved role.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey LIKE 'KEY%'", {clerk}), 0);

    EXPECT_TRUE(mdlActionPermission::SaveActionPermissions(clerk, rights));
    // Saving the same rights again must replace or update them: the count stays 250 and does not
    // become 500.
    EXPECT_TRUE(mdlActionPermission::SaveActionPermissions(clerk, rights));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey LIKE 'KEY%'", {clerk}), 250);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey LIKE 'KEY%' AND IsAllowed = 1",
                    {clerk}),
              125);
}
