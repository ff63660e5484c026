/*
 * Adds catalogue rows to the administration fixture and reads single values back from the tables.
 * The base SetUp runs first because Grant writes for the tenant and role made there. Returned IDs
 * feed the next call: a category's ID goes into its sub-categories, a product's into its barcodes.
 */
#include "CatalogFixture.h"
#include "core/db/mdlDB.h"
#include <QApplication>
#include <QTimer>

void CatalogTest::SetUp()
{
    AdminFormTest::SetUp();
    Grant({"PRODUCT_VIEW", "PRODUCT_ADD", "PRODUCT_EDIT", "PRODUCT_DELETE", "PRODUCTLIST_VIEW", "BARCODE_VIEW",
           "BARCODE_ADD", "BARCODE_DELETE", "PARTY_VIEW", "SHOW_MARGIN"});
}

int CatalogTest::AddCategory(const QString& name, bool active, int tenantId)
{
    // The code is the first three characters of the name, so BEVERAGES gets BEV and names that
    // begin alike share a code.
    return Insert("INSERT INTO tbl_Category (TenantID, CategoryCode, CategoryName, IsActive) VALUES (?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, name.left(3), name, active ? 1 : 0}, "CategoryID");
}

int CatalogTest::AddSubCategory(int categoryId, const QString& name, bool active)
{
    return Insert("INSERT INTO tbl_SubCategory (TenantID, CategoryID, SubCategoryCode, SubCategoryName, IsActive) "
                  "VALUES (?, ?, ?, ?, ?)",
                  {tenant, categoryId, name.left(3), name, active ? 1 : 0}, "SubCategoryID");
}

int CatalogTest::AddUnit(const QString& code, const QString& name, bool active)
{
    return Insert("INSERT INTO tbl_Unit (TenantID, UnitCode, UnitName, UnitSymbol, IsActive) VALUES (?, ?, ?, ?, ?)",
                  {tenant, code, name, code.toLower(), active ? 1 : 0}, "UnitID");
}

int CatalogTest::AddProduct(const QString& code, const QString& name, const QString& category, int categoryId,
                            int tenantId)
{
    return Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, Category, CategoryID, SalesPrice, "
                  "IsActive) VALUES (?, ?, ?, ?, ?, 1250.5, 1)",
                  {tenantId ? tenantId : tenant, code, name, category, categoryId},
                  "ProductID");
}

int CatalogTest::AddBarcode(int productId, const QString& value, bool active)
{
    return Insert("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, ?, ?)",
                  {tenant, productId, value, active ? 1 : 0}, "BarcodeID");
}

QVariant CatalogTest::Field(const char* table, const char* idColumn, int id, const char* column)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; only
    // the ID is bound.
    return ExecScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(QLatin1String(column), QLatin1String(table), QLatin1String(idColumn)),
                      {id});
}

int CatalogTest::AuditRows(const char* table)
{
    return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = ?", {QString::fromLatin1(table)});
}

void CatalogTest::WhenShown(std::function<void(QWidget* dialog)> steps)
{
    // Call this before the code that opens the dialog: exec() blocks its caller, and the timer
    // fires inside the dialog's own event loop. The steps have to close the dialog, or exec() does
    // not return.
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        steps(dialog);
    });
}
