#pragma once
// A signed-in tenant allowed the catalogue's keys, with categories, sub-categories,
// units, products and barcodes made directly, and reads of single fields.
#include "AdminFixture.h"
#include <functional>

class CatalogTest : public AdminFormTest {
protected:
    void SetUp() override;

    int AddCategory(const QString& name, bool active = true, int tenantId = 0);
    int AddSubCategory(int categoryId, const QString& name, bool active = true);
    int AddUnit(const QString& code, const QString& name, bool active = true);
    int AddProduct(const QString& code, const QString& name, const QString& category = {}, int categoryId = 0,
                   int tenantId = 0);
    int AddBarcode(int productId, const QString& value, bool active = true);
    // Runs `steps` on the modal dialog once it is shown.
    static void WhenShown(std::function<void(QWidget* dialog)> steps);
    static QVariant Field(const char* table, const char* idColumn, int id, const char* column);
    static int AuditRows(const char* table);
};
