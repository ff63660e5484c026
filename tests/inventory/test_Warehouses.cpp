/*
 * Drives the warehouse screen through its controls and calls the save and deactivate functions
 * directly where rights and ownership are at stake. Rows are inserted by SQL before the screen is
 * opened from its menu row, and results are checked both in the list and in the stored table.
 * Opening depends on the rights granted during set-up, so the last test takes them away to see the
 * refusals.
 */
#include "StockScreenFixture.h"
#include "core/db/mdlDB.h"
#include "ScreenChecks.h"
#include "inventory/mdlWarehouse.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

// Names the list that the inherited screen helpers work on and grants both rights, so a test that
// wants a refusal has to revoke them first.
class WarehouseTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        listName = "lvWarehouses";
        Grant({"WAREHOUSE_VIEW", "WAREHOUSE_MANAGE"});
    }
    // Code, type and active are variants so that a test can store NULL in them. A tenantId of 0
    // means the fixture's own tenant.
    int AddWarehouse(const QVariant& code, const QString& name, int branchId, const QVariant& type = "PRIMARY",
                     const QVariant& active = 1, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_Warehouse (TenantID, BranchID, WarehouseCode, WarehouseName, WarehouseType, "
                      "IsActive) VALUES (?, ?, ?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, branchId, code, name, type, active}, "WarehouseID");
    }
    // The column name is put into the SQL text, since a placeholder can stand for values only. The
    // id is bound as usual.
    static QString Stored(int id, const char* column)
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Warehouse WHERE WarehouseID = ?").arg(QLatin1String(column)),
                          {id})
            .toString();
    }
};

} // namespace

TEST_F(WarehouseTest, MenuRowOpensTheListOfEveryBranch)
{
    AddWarehouse("MAIN", QStringLiteral("Main Store"), branch);
    AddWarehouse(QVariant(), QStringLiteral("Damaged Bay"), north, QVariant(), QVariant());
    AddWarehouse("X1", QStringLiteral("Closed"), north, "RETURN", 0);
    AddWarehouse("OTHER", QStringLiteral("Elsewhere"), branch, "PRIMARY", 1, AddTenant("OTHERCO"));
    ASSERT_NE(OpenMenuRow("INV_WAREHOUSE"), nullptr);
    ExpectTidyLayout(form);
    // Not plain alphabetical: Main Store in the first branch comes before both rows of north. The
    // other tenant's warehouse is absent.
    EXPECT_EQ(ColumnTexts(2), (QStringList{"Main Store", "Closed", "Damaged Bay"}));
    // Null type and active read as PRIMARY and active; inactive rows are grey.
    const int damaged = RowOf(QStringLiteral("Damaged Bay"), 2);
    EXPECT_EQ(CellText(damaged, 4), "PRIMARY");
    EXPECT_EQ(CellText(damaged, 5), "Y");
    EXPECT_EQ(CellColour(RowOf(QStringLiteral("Closed"), 2), 3), QColor(128, 128, 128));
}

TEST_F(WarehouseTest, SearchFindsNameOrCodeWithQuotes)
{
    AddWarehouse("AB-1", QStringLiteral("Joe's Yard"), branch);
    AddWarehouse("ZZ", QStringLiteral("Main"), branch);
    ASSERT_NE(OpenMenuRow("INV_WAREHOUSE"), nullptr);
    const struct {
        const char* search;
        // The first search matches inside the name, ignores case and contains a quote that must be
        // taken as plain text. The second matches the code, and blanks alone do not filter.
        QStringList names;
    } cases[] = {{"'S YA", {"Joe's Yard"}}, {"AB-", {"Joe's Yard"}}, {"   ", {"Joe's Yard", "Main"}}};
    for (const auto& c : cases) {
        Type("txtSearch", QString::fromLatin1(c.search));
        EXPECT_EQ(ColumnTexts(2), c.names) << c.search;
    }
}

TEST_F(WarehouseTest, SaveAddsEditsAndKeepsAnInactiveBranch)
{
    const int closed = AddBranch(QStringLiteral("CLOSED BRANCH"), false);
    const int old = AddWarehouse("OLD", QStringLiteral("Old Yard"), closed);
    ASSERT_NE(OpenMenuRow("INV_WAREHOUSE"), nullptr);
    Type("txtCode", "W1");
    Type("txtName", "Front Store");
    Choose("cboBranch", "NORTH");
    Choose("cboType", "TRANSIT");
    Type("txtAddress", "1 Quay");
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Warehouse WHERE TenantID = ? AND WarehouseCode = 'W1' AND BranchID = ? "
                    "AND WarehouseType = 'TRANSIT' AND Address = '1 Quay' AND IsActive = 1",
                    {tenant, north}),
              1);
    // The emptied name field shows that the form is ready for a new entry after saving.
    EXPECT_TRUE(Control<QLineEdit>("txtName")->text().isEmpty());

    // Emits the view's signal directly, which loads the row into the form for editing without a
    // simulated mouse click.
    emit View()->doubleClicked(SelectRow(QStringLiteral("Old Yard"), 2));
    // The inactive branch has to be offered for this row. Otherwise saving a mere change of name
    // could move the warehouse to another branch.
    EXPECT_EQ(Control<QComboBox>("cboBranch")->currentText(), "CLOSED BRANCH");
    Type("txtName", "Old Yard 2");
    Click("cmdSave");
    EXPECT_EQ(Stored(old, "BranchID").toInt(), closed);
    EXPECT_EQ(Stored(old, "WarehouseName"), "Old Yard 2");
}

TEST_F(WarehouseTest, DeleteKeyMarksInactiveOnlyFromTheList)
{
    const int id = AddWarehouse("W", QStringLiteral("Yard"), branch);
    ASSERT_NE(OpenMenuRow("INV_WAREHOUSE"), nullptr);
    SelectRow(QStringLiteral("Yard"), 2);
    Control<QLineEdit>("txtSearch")->setFocus();
    // While the search box has the focus, Delete belongs to text editing and must not reach the
    // selected warehouse.
    QTest::keyClick(Control<QLineEdit>("txtSearch"), Qt::Key_Delete);
    EXPECT_EQ(Stored(id, "IsActive").toInt(), 1);
    View()->setFocus();
    // One answer is queued, for the first key press. The second press finds none left, and the
    // expected change shows that the question then counts as agreed.
    msgs.answers = {MsgResult::No};
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(Stored(id, "IsActive").toInt(), 1);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_TRUE(msgs.Contains("Mark warehouse as inactive?"));
    EXPECT_EQ(Stored(id, "IsActive").toInt(), 0);
    EXPECT_EQ(CellText(RowOf(QStringLiteral("Yard"), 2), 5), "N");
}

TEST_F(WarehouseTest, WritesNeedTheRightAndTheTenantsRow)
{
    // The manage right from set-up is still held here, so what stops the save is the row's tenant.
    // The stored name and active mark confirm that neither call changed it.
    const int foreign = AddWarehouse("F", QStringLiteral("Foreign"), branch, "PRIMARY", 1, AddTenant("OTHERCO"));
    QString message;
    mdlWarehouse::Warehouse edit{foreign, branch, {}, "F", "Taken over", {}, "PRIMARY", true};
    EXPECT_FALSE(mdlWarehouse::SaveWarehouse(&edit, &message));
    mdlWarehouse::DeactivateWarehouse(foreign, &message);
    EXPECT_EQ(Stored(foreign, "WarehouseName"), "Foreign");
    EXPECT_EQ(Stored(foreign, "IsActive").toInt(), 1);

    // Each case has a single reason for refusal: the missing right, a name of blanks only, or no
    // branch chosen.
    const struct {
        const char* name;
        int branchId;
        QStringList keys;
        const char* message;
    } refusals[] = {{"Yard", branch, {"WAREHOUSE_VIEW"},
                     "Access Denied: This needs the right \"Warehouse Manage\" (WAREHOUSE_MANAGE). "
                     "No role holds it yet."},
                    {"  ", branch, {"WAREHOUSE_MANAGE"}, "Name is required."},
                    {"Yard", 0, {"WAREHOUSE_MANAGE"}, "Select a branch."}};
    for (const auto& r : refusals) {
        // Rights are cleared first so that a case holds exactly its own keys. With the manage
        // right left from set-up, the first case would be saved.
        RevokeAll();
        Grant(r.keys);
        mdlWarehouse::Warehouse w;
        w.name = QString::fromLatin1(r.name);
        w.branchID = r.branchId;
        EXPECT_FALSE(mdlWarehouse::SaveWarehouse(&w, &message));
        EXPECT_EQ(message, r.message);
    }
    // The foreign row belongs to the other tenant, so a count of 0 means that no refused save left
    // a row behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Warehouse WHERE TenantID = ?", {tenant}), 0);

    RevokeAll();
    EXPECT_EQ(OpenMenuRow("INV_WAREHOUSE"), nullptr);
    EXPECT_TRUE(msgs.Contains("Access Denied: This needs the right "));
}
