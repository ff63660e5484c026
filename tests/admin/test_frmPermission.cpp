/*
 * Drives the grid of module rights and compares three places that have to agree: the cells on
 * show, the rows of tbl_Permission and the rights held in gPermissions. The fixture stores untidy
 * rows for a CLERK role, which loading must match to the grid's modules. Choosing a role fills the
 * grid, clicks change only the grid, and a save replaces the role's rows with one for each of the
 * 21 modules. A save that is refused or fails must leave both the stored rows and the ticks as
 * they were.
 */
#include "AdminFixture.h"
#include "KeptBoxes.h"
#include "admin/mdlRoleRights.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QComboBox>
#include <QTreeWidget>

namespace {

class ModuleGridTest : public AdminFormTest {
public:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        clerk = AddRole(QStringLiteral("CLERK"));
        Grant({"ACTIONPERMISSION_VIEW"});
        // The outer blanks and the lower case are deliberate: the grid's Dashboard row must still
        // pick up 1, 0, 1, 0 and show YES, NO, YES, NO.
        Stored(clerk, "  dashboard ", 1, 0, 1, 0);
        Stored(clerk, "Party", 1, 1, 1, 1);
        Stored(clerk, "Party", 0, 1, 0, 0); // the later row wins
        // This name has no row in the grid, so the next save is expected to drop it.
        Stored(clerk, "Inventory", 1, 1, 1, 1);
    }
    // Adds a row at every call and never updates one, which is how Party comes to have two. Their
    // order of insertion decides which of them counts.
    void Stored(int roleId, const char* module, int view, int add, int edit, int del) const
    {
        Exec("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, CanEdit, CanDelete) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {tenant, roleId, QString::fromLatin1(module), view, add, edit, del});
    }
    // Columns 1 to 4 are view, add, edit and delete. For a module that is not in the grid the list
    // is empty, so a comparison with four values fails instead of crashing.
    QStringList Cells(const char* module) const
    {
        QStringList cells;
        if (const QTreeWidgetItem* row = Row(QString::fromLatin1(module), 0))
            for (int c = 1; c <= 4; ++c)
                cells << row->text(c);
        return cells;
    }
    // The stored rights of the role, one "Module:VAED" text per row, in grid order.
    QStringList StoredRows(int roleId) const
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT ModuleName, CanView, CanAdd, CanEdit, CanDelete FROM tbl_Permission "
                              "WHERE TenantID = ? AND RoleID = ? ORDER BY PermissionID",
                              {tenant, roleId});
        // A query that gives no result set yields an empty list, the same as a role without rows.
        // "Dashboard:1010" reads as view and edit allowed, add and delete not.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text("ModuleName") + ":" + rs->Text("CanView") + rs->Text("CanAdd") + rs->Text("CanEdit")
                    + rs->Text("CanDelete");
        return rows;
    }

    int clerk = 0;
};

const QStringList kAllNo{"NO", "NO", "NO", "NO"};

} // namespace

TEST_F(ModuleGridTest, ShowsTogglesAndSavesTheModuleRightsOfARole)
{
    Grant({mdlRoleRights::kEditRightsKey});
    ASSERT_TRUE(Open("frmPermission"));
    ASSERT_EQ(List()->topLevelItemCount(), 21);
    EXPECT_EQ(ColumnTexts(0).first(), "Dashboard");
    EXPECT_EQ(ColumnTexts(0).last(), "Payment");

    Choose("cmbRole", QStringLiteral("CLERK"));
    EXPECT_EQ(Cells("Dashboard"), (QStringList{"YES", "NO", "YES", "NO"}));
    EXPECT_EQ(Cells("Party"), (QStringList{"NO", "YES", "NO", "NO"}));
    EXPECT_EQ(Cells("Booking"), kAllNo);

    // Any button released over a right cell toggles it; the name column and beyond do not.
    QTreeWidgetItem* booking = Row(QStringLiteral("Booking"), 0);
    // From all NO, the click on column 1 sets view, the right click on column 3 sets edit, and the
    // click on column 0 does nothing. The second click on column 3 takes edit away again, which
    // leaves the 1000 that is stored for Booking.
    ClickCell(booking, 1);
    ClickCell(booking, 3, Qt::RightButton);
    ClickCell(booking, 0);
    EXPECT_EQ(Cells("Booking"), (QStringList{"YES", "NO", "YES", "NO"}));
    ClickCell(booking, 3);
    EXPECT_EQ(Cells("Booking"), (QStringList{"YES", "NO", "NO", "NO"}));

    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Permissions saved"});
    const QStringList stored = StoredRows(clerk);
    ASSERT_EQ(stored.size(), 21) << "names outside the grid are gone";
    // The untidy "  dashboard " is now stored under the grid's own spelling, and the two Party
    // rows have become one with the values of the later.
    EXPECT_EQ(stored.mid(0, 3), (QStringList{"Dashboard:1010", "Party:0100", "Booking:1000"}));
    // A save clears the ticks and the chosen role, so the role has to be chosen again before the
    // next steps.
    EXPECT_EQ(Cells("Dashboard"), kAllNo);
    EXPECT_EQ(Control<QComboBox>("cmbRole")->currentIndex(), -1);

    // RESET and De Select All change only the grid; saving then stores zeros for every module.
    Choose("cmbRole", QStringLiteral("CLERK"));
    Click("cmdSelectAll");
    EXPECT_EQ(Cells("Payment"), (QStringList{"YES", "YES", "YES", "YES"}));
    Click("cmdReset");
    EXPECT_EQ(Cells("Dashboard"), kAllNo);
    EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), "CLERK");
    // Ticks everything first, or De Select All would have nothing to clear after the reset.
    Click("cmdSelectAll");
    Click("cmdDeSelectAll");
    Click("cmdSave");
    EXPECT_EQ(StoredRows(clerk).filter(":0000").size(), 21);
}

TEST_F(ModuleGridTest, RefusalsAndFailuresKeepTheStoredRights)
{
    // Holds the four untidy rows of the setup, so comparing with it also shows that a failed save
    // has not tidied or merged any of them.
    const QStringList before = StoredRows(clerk);
    const struct {
        const char* name;
        bool editRight;
        bool chooseRole;
        // Which statement of the save is to fail, counted from 1; 0 means none.
        int failStatement;
        QStringList messages;
    } cases[] = {
        {"no role chosen", true, false, 0, {"Select Role"}},
        {"view right only", false, true, 0, {
         "Access Denied: This needs the right \"Action Permission Edit\" (ACTIONPERMISSION_EDIT). "
         "No role holds it yet."}},
        {"a statement fails", true, true, 3, {"Injected failure"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RevokeAll();
        Grant(c.editRight ? QStringList{"ACTIONPERMISSION_VIEW", mdlRoleRights::kEditRightsKey}
                          : QStringList{"ACTIONPERMISSION_VIEW"});
        ASSERT_TRUE(Open("frmPermission"));
        if (c.chooseRole)
            Choose("cmbRole", QStringLiteral("CLERK"));
        Click("cmdSelectAll");
        msgs.Clear();
        // Set just before the press, so that the statements for opening the form and loading the
        // role are not counted. It is switched off before StoredRows runs its own query.
        gConn.FailNthStatement(c.failStatement);
        Click("cmdSave");
        gConn.FailNthStatement(0);
        EXPECT_EQ(msgs.texts, c.messages);
        EXPECT_EQ(StoredRows(clerk), before);
        // The role and its ticks stay as set, to try again.
        EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), c.chooseRole ? "CLERK" : "");
        EXPECT_EQ(Cells("Payment"), (QStringList{"YES", "YES", "YES", "YES"}));
    }

    // The server gone at any statement of the save: the grid stays as set, and saves when pressed again.
    Grant({mdlRoleRights::kEditRightsKey});
    ASSERT_TRUE(Open("frmPermission"));
    Choose("cmbRole", QStringLiteral("CLERK"));
    Click("cmdSelectAll");
    // Two of the rows from the setup already read 1111, so only the full count of 21 tells that
    // the save went through.
    PressWithServerLostAtEachStatement(
        msgs, {.press = [&] { Click("cmdSave"); },
               .saved = [&] { return StoredRows(clerk).filter(":1111").size() == 21; },
               .expectKept = [&] {
                   EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), "CLERK");
                   EXPECT_EQ(Cells("Payment"), (QStringList{"YES", "YES", "YES", "YES"}));
               }});
}

TEST_F(ModuleGridTest, SavingTheSignedInRoleRefreshesItsModuleRights)
{
    Grant({mdlRoleRights::kEditRightsKey});
    // Loads the signed-in role's rights first, so the check for false below looks at a filled
    // table and the later change can only come from the save.
    mdlPermission::LoadRolePermissions(gRoleID);
    EXPECT_FALSE(gPermissions.value(QStringLiteral("Receipt_ADD")));
    ASSERT_TRUE(Open("frmPermission"));
    Choose("cmbRole", QStringLiteral("MANAGER"));
    // Column 2 is the add right, so Receipt_ADD must turn true while Receipt_VIEW stays false.
    ClickCell(Row(QStringLiteral("Receipt"), 0), 2);
    Click("cmdSave");
    EXPECT_TRUE(gPermissions.value(QStringLiteral("Receipt_ADD")));
    EXPECT_FALSE(gPermissions.value(QStringLiteral("Receipt_VIEW")));
}
