/*
 * Checks the creation and upgrade of the stock, sales, purchase and POS tables, and the category,
 * sub-category and unit masters built on them. DeclaredTables gives the definitions and CreateAll
 * runs the creators; the tests then compare the database's own column and index lists with the
 * definitions, on an empty database and on one with older tables. The category tests start from a
 * full set of tables and one active tenant, and follow product texts as they become master rows
 * and links. Most creators and seeders are run twice, because they must leave an existing database
 * as it is.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/db/Dialect.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "schema/mdlInitDBMasters.h"
#include "schema/mdlInventoryTables.h"
#include "schema/mdlPosTableDefs.h"
#include "schema/mdlPurchaseTableDefs.h"
#include "schema/mdlStockCoreTables.h"
#include "schema/mdlSalesTableDefs.h"
#include "schema/mdlStockTableDefs.h"

namespace {

// This list must cover the same tables as CreateAll. A definition listed here that no creator
// builds shows up as missing columns and indexes.
QList<db::TableDef> DeclaredTables()
{
    return mdlStockTableDefs::Tables() + mdlSalesTableDefs::Tables() + mdlPurchaseTableDefs::Tables()
        + mdlPosTableDefs::Tables() + mdlInitDBMasters::CategoryTableDefs()
        + mdlInitDBMasters::StockTransferTableDefs();
}

void CreateAll()
{
    mdlInventoryTables::CreateInventoryTables();
    mdlInitDBMasters::CreateCategoryTables();
    mdlInitDBMasters::CreateStockTransferTables();
}

// Upper-cased column names of a table as the database lists them.
QStringList TableColumns(const QString& table)
{
    // Names are upper-cased because databases differ in the case they report; the callers
    // upper-case the declared names too, or compare two lists made here. A failed query gives an
    // empty list, which then fails for every declared column.
    QStringList names;
    auto rs = gConn.Query(db::dialect::ColumnListSql(table, gConn.GetBackend()));
    for (; rs && !rs->Eof(); rs->MoveNext())
        names << rs->Value(0).toString().toUpper();
    return names;
}

using RunOnceFixture::Count;

// Checks one direction: everything declared must exist. A further column in the database is no
// failure, which the test with older tables relies on, since its old Category column stays.
void ExpectEveryDeclaredColumnAndIndex()
{
    for (const db::TableDef& table : DeclaredTables()) {
        SCOPED_TRACE(table.name.toStdString());
        const QStringList columns = TableColumns(table.name);
        for (const db::Column& column : table.columns)
            EXPECT_TRUE(columns.contains(column.name.toUpper())) << column.name.toStdString();
        for (const db::Index& index : table.indexes)
            EXPECT_TRUE(db::IndexExists(index.name)) << index.name.toStdString();
    }
}

} // namespace

class InventoryTablesTest : public EmptyDbTest {};

TEST_F(InventoryTablesTest, CreatesEveryDeclaredTableAndColumnOnce)
{
    CreateAll();
    // The lists keep the database's column order, so the comparison after the second run also
    // catches a column that was dropped and added again at the end.
    QHash<QString, QStringList> layouts;
    ExpectEveryDeclaredColumnAndIndex();
    for (const db::TableDef& table : DeclaredTables())
        layouts.insert(table.name, TableColumns(table.name));

    // The second run has to go through without a single new error on the connection, even one that
    // the creators would swallow, so the counter is compared and not a return value.
    const int errors = gConn.ErrorCount();
    CreateAll();
    EXPECT_EQ(gConn.ErrorCount(), errors);
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        EXPECT_EQ(TableColumns(it.key()), it.value()) << it.key().toStdString();
}

// A stock index holding a quantity kept PostgreSQL from updating a sold row in place.
TEST_F(InventoryTablesTest, StockIndexWithTheQuantityIsReplacedByOneByProductAlone)
{
    CreateAll();
    // Puts the database back into the older state: the index by product alone is gone and the one
    // with the quantity stands in its place.
    ASSERT_TRUE(gConn.Execute("DROP INDEX IF EXISTS IX_Stock_ProductID"));
    ASSERT_TRUE(gConn.Execute("CREATE INDEX IX_Stock_Product ON tbl_Stock (ProductID, QuantityAvailable)"));

    EXPECT_TRUE(mdlStockCoreTables::EnsureStockCoreSchema());
    EXPECT_FALSE(db::IndexExists("IX_Stock_Product"));
    EXPECT_TRUE(db::IndexExists("IX_Stock_ProductID"));
}

// An older table is given every column its declaration holds, whatever release made it: the
// till's report lacked CashPaidIn, so an upgraded shop could close no shift.
TEST_F(InventoryTablesTest, OlderTablesTakeEveryDeclaredColumnAndIndexTheyLack)
{
    // Both tables are made before CreateAll with a few columns each, so the creators meet existing
    // tables and have to add what is lacking instead of creating them.
    ASSERT_TRUE(db::CreateTableIfMissing(
        {"tbl_Product", {db::Key("ProductID"), db::Int("TenantID"), db::Text("Category", 100)}, {}}));
    ASSERT_TRUE(db::CreateTableIfMissing(
        {"tbl_POSTerminalReport", {db::Key("ReportID"), db::Int("TenantID"), db::Money("CashDrawn", "0")}, {}}));
    // A stored row shows that the columns are added to a table in use and that its data outlives
    // the upgrade.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_POSTerminalReport (TenantID, CashDrawn) VALUES (1, 5)"));

    CreateAll();
    ExpectEveryDeclaredColumnAndIndex();
    EXPECT_TRUE(db::ColumnExists("tbl_Product", "Category")) << "a column no longer declared is kept";
    // The old amount is still 5, and the added CashPaidIn is NULL in the old row: the upgrade
    // invents no figure for a shift that never recorded one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE CashDrawn = 5 AND CashPaidIn IS NULL"), 1);
}

TEST_F(InventoryTablesTest, StockQuantitiesKeepFractionsAndDefaultToZero)
{
    CreateAll();
    // Quantities are bound as text. 2.5 must come back as raw 25000, that is 2.5 times 10000, so a
    // column that rounds to whole numbers would fail here.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_StockLedger (TenantID, QuantityMoved, Quantity) "
                              "VALUES (1, ?, ?)",
                              {"2.5", "2.5"}));
    // QuantityMoved is left out on purpose, so the column's default has to supply it.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_StockLedger (TenantID, Quantity) VALUES (2, ?)", {"3"}));

    auto rs = gConn.Query(
        "SELECT TenantID, QuantityMoved, Quantity FROM tbl_StockLedger ORDER BY TenantID");
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    EXPECT_EQ(rs->Money("QuantityMoved"), Currency::FromRaw(25000));
    EXPECT_EQ(rs->Money("Quantity"), Currency::FromRaw(25000));
    rs->MoveNext();
    // NULL is ruled out separately, so that a missing value cannot pass for the zero checked next.
    EXPECT_FALSE(rs->IsNull("QuantityMoved"));
    EXPECT_EQ(rs->Money("QuantityMoved"), Currency());
}

// Gives each test the complete tables and one active tenant, whose ID the helpers use for products
// and counts.
class CategoryMastersTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because CreateAll and AddTenant need its open connection.
        DbTest::SetUp();
        CreateAll();
        tenant = AddTenant("T1", true);
        ASSERT_GT(tenant, 0);
    }

    static int AddTenant(const QString& code, bool active)
    {
        return static_cast<int>(gConn.InsertReturningId(
            "INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, ?)",
            {code, code, active ? 1 : 0}, "TenantID"));
    }

    // Sets the texts alone and leaves out CategoryID, SubCategoryID and UnitID, as on a product
    // from before the masters existed. Linking is then entirely the work of the migration.
    int AddProduct(const QString& code, const QString& category, const QString& subCategory,
                   const QString& unit) const
    {
        return static_cast<int>(gConn.InsertReturningId(
            "INSERT INTO tbl_Product (TenantID, ProductCode, Category, SubCategory, UnitOfMeasure) "
            "VALUES (?, ?, ?, ?, ?)",
            {tenant, code, category, subCategory, unit}, "ProductID"));
    }

    // Gives -1 when the product is not found, which keeps a missing row apart from the 0 that the
    // tests expect for an unlinked product.
    int ProductColumn(int productId, const QString& column) const
    {
        auto rs = gConn.Query("SELECT CategoryID, SubCategoryID, UnitID FROM tbl_Product "
                              "WHERE TenantID = ? AND ProductID = ?",
                              {tenant, productId});
        return rs && !rs->Eof() ? rs->Int(column) : -1;
    }

    int MasterCount(const QString& table) const
    {
        // A table name cannot be a bound parameter, so it is put into the text; the tenant is
        // bound.
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(table), {tenant});
    }

    int tenant = 0;
};

// Four products cover the cases: P1 and P2 differ in letter case alone and must share category,
// sub-category and unit; P3 has a sub-category but no category; P4 has leading blanks in its
// category.
TEST_F(CategoryMastersTest, MigrationLinksProductsToOneMasterPerName)
{
    const int food = mdlInitDBMasters::GetOrCreateCategory(tenant, "Food");
    const int lower = AddProduct("P1", "food", "Fruit", "kg");
    const int upper = AddProduct("P2", "FOOD", "fruit", "KG");
    const int orphanSub = AddProduct("P3", "", "Loose", "");
    const int padded = AddProduct("P4", "  Tools", "", "");

    mdlInitDBMasters::MigrateProductCategories();

    EXPECT_EQ(ProductColumn(lower, "CategoryID"), food);
    EXPECT_EQ(ProductColumn(upper, "CategoryID"), food);
    EXPECT_GT(ProductColumn(lower, "SubCategoryID"), 0);
    EXPECT_EQ(ProductColumn(upper, "SubCategoryID"), ProductColumn(lower, "SubCategoryID"));
    // A sub-category belongs to a category, so with an empty category text there is no parent for
    // "Loose" and the product gets no link.
    EXPECT_EQ(ProductColumn(orphanSub, "SubCategoryID"), 0);
    // The master gets the trimmed name; the product keeps its text and stays unlinked.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ? AND CategoryName = ?",
                    {tenant, "Tools"}),
              1);
    EXPECT_EQ(ProductColumn(padded, "CategoryID"), 0);

    // The code, name and symbol all come from the text of P1, "kg"; the "KG" of P2 finds that same
    // unit and does not change its spelling.
    const int kg = ProductColumn(lower, "UnitID");
    EXPECT_GT(kg, 0);
    EXPECT_EQ(ProductColumn(upper, "UnitID"), kg);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Unit WHERE TenantID = ? AND UnitID = ? AND UnitCode = ? "
                    "AND UnitName = ? AND UnitSymbol = ?",
                    {tenant, kg, "kg", "kg", "kg"}),
              1);

    const int categories = MasterCount("tbl_Category");
    const int subCategories = MasterCount("tbl_SubCategory");
    const int units = MasterCount("tbl_Unit");
    // The two are "Food", made before the migration and shared by P1 and P2, and "Tools" from P4.
    // The empty category of P3 makes no row.
    EXPECT_EQ(categories, 2);
    // A second migration finds every name in place, so no master may be added.
    mdlInitDBMasters::MigrateProductCategories();
    EXPECT_EQ(MasterCount("tbl_Category"), categories);
    EXPECT_EQ(MasterCount("tbl_SubCategory"), subCategories);
    EXPECT_EQ(MasterCount("tbl_Unit"), units);
}

TEST_F(CategoryMastersTest, DefaultsAreSeededOnceForActiveTenantsOnly)
{
    const int inactive = AddTenant("T2", false);
    // The tenant has its own "food" in lower case before the seeding. It is part of the ten
    // counted below, so a default that differs from it in case alone must not be added beside it.
    mdlInitDBMasters::GetOrCreateCategory(tenant, "food");

    mdlInitDBMasters::SeedCategoryDefaults();
    mdlInitDBMasters::SeedCategoryDefaults();

    EXPECT_EQ(MasterCount("tbl_Category"), 10);
    EXPECT_EQ(MasterCount("tbl_Unit"), 12);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ?", {inactive}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Unit WHERE TenantID = ? AND UnitCode = ? "
                    "AND UnitSymbol = ?",
                    {tenant, "LITRE", "L"}),
              1);
}

// Each lookup is asked twice with another spelling and must return the first ID, which shows both
// that the row was found and that no second one was made.
TEST_F(CategoryMastersTest, GetOrCreateMatchesNamesAndCodesWithoutCase)
{
    const int food = mdlInitDBMasters::GetOrCreateCategory(tenant, "Food");
    EXPECT_GT(food, 0);
    EXPECT_EQ(mdlInitDBMasters::GetOrCreateCategory(tenant, "FOOD"), food);

    const int appliances = mdlInitDBMasters::GetOrCreateCategory(tenant, "Home and Kitchen Appliances");
    // The code is the name in upper case without blanks, cut to 20 characters: HOME, AND and
    // KITCHEN make 14, and six letters of APPLIANCES fill the rest.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ? AND CategoryID = ? "
                    "AND CategoryCode = ?",
                    {tenant, appliances, "HOMEANDKITCHENAPPLIA"}),
              1);

    // One sub-category name under two categories is two rows.
    const int drinks = mdlInitDBMasters::GetOrCreateCategory(tenant, "Drinks");
    const int foodLocal = mdlInitDBMasters::GetOrCreateSubCategory(tenant, food, "Local");
    EXPECT_GT(foodLocal, 0);
    EXPECT_EQ(mdlInitDBMasters::GetOrCreateSubCategory(tenant, food, "LOCAL"), foodLocal);
    EXPECT_NE(mdlInitDBMasters::GetOrCreateSubCategory(tenant, drinks, "Local"), foodLocal);

    const int kg = mdlInitDBMasters::GetOrCreateUnit(tenant, "KG", "Kilogram");
    EXPECT_GT(kg, 0);
    // A unit is found by its code, even if the name differs, and in the next call by its name,
    // even if the code differs. Neither call may change the row, so the symbol is still "KG" from
    // the first.
    EXPECT_EQ(mdlInitDBMasters::GetOrCreateUnit(tenant, "kg", "Other name"), kg);
    EXPECT_EQ(mdlInitDBMasters::GetOrCreateUnit(tenant, "KILO", "kilogram"), kg);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Unit WHERE UnitID = ? AND TenantID = ? AND UnitSymbol = ?",
                    {kg, tenant, "KG"}),
              1);
    // A code of 21 characters is refused with 0 rather than cut, and leaves no row: the one unit
    // counted below is KG.
    EXPECT_EQ(mdlInitDBMasters::GetOrCreateUnit(tenant, QString(21, QLatin1Char('X')), "Long"), 0);
    EXPECT_EQ(MasterCount("tbl_Unit"), 1);

    // Masters are per tenant.
    const int other = AddTenant("T3", true);
    EXPECT_NE(mdlInitDBMasters::GetOrCreateCategory(other, "Food"), food);
}
