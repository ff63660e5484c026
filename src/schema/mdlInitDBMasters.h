#pragma once
// Category, sub-category and unit masters and the stock-transfer tables.
#include "core/db/TableDef.h"
#include <QString>

namespace mdlInitDBMasters {

QList<db::TableDef> CategoryTableDefs();      // tbl_Category, tbl_SubCategory, tbl_Unit
QList<db::TableDef> StockTransferTableDefs(); // tbl_StockTransfer, tbl_StockTransferLine

void CreateCategoryTables();
void CreateStockTransferTables();
// Makes master rows for the category, sub-category and unit texts of every tenant's
// products and links the products that have no master yet.
void MigrateProductCategories();
// Gives every active tenant the default categories and units it lacks.
void SeedCategoryDefaults();

// Each returns the ID of the tenant's master of that name (adding it when there is
// none), or 0 when there is none and none could be added. Names are not trimmed;
// names and codes compare without regard to case.
int GetOrCreateCategory(int tenantId, const QString& name, const QString& code = {});
int GetOrCreateSubCategory(int tenantId, int categoryId, const QString& name,
                           const QString& code = {});
// A unit matches by code or by name; an empty symbol takes the code.
int GetOrCreateUnit(int tenantId, const QString& code, const QString& name,
                    const QString& symbol = {});

} // namespace mdlInitDBMasters
