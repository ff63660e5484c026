#pragma once
// Stock, product, sales, purchasing and point-of-sale tables.
#include "core/db/TableDef.h"

namespace mdlInventoryTables {

// Creates the missing tables of the four areas, in the order stock, sales,
// purchasing, point of sale. Tables that exist are left as they are.
void CreateInventoryTables();
void CreateStockTables();
void CreateSalesTables();
void CreatePurchaseTables();
void CreatePOSTables();

// Brings the few columns that older layouts lack to existing tables.
void UpgradeInventoryColumns();

// Creates each table that is missing, then each missing index of the list.
// Existing tables keep their layout; failures are left for the next start-up.
void CreateTablesIfMissing(const QList<db::TableDef>& tables);

} // namespace mdlInventoryTables
