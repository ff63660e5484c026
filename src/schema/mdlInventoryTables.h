#pragma once
// Stock, product, sales, purchasing and point-of-sale tables.
#include "core/db/TableDef.h"

namespace mdlInventoryTables {

// Makes the tables of the four areas as declared, in the order stock, sales, purchasing,
// point of sale.
void CreateInventoryTables();
void CreateStockTables();
void CreateSalesTables();
void CreatePurchaseTables();
void CreatePOSTables();

} // namespace mdlInventoryTables
