/*
 * Passes each area's declared table list to db::EnsureTables, one area per function, with no table
 * named here.
 */
#include "mdlInventoryTables.h"
#include "core/db/SchemaBuilder.h"
#include "mdlPosTableDefs.h"
#include "mdlPurchaseTableDefs.h"
#include "mdlSalesTableDefs.h"
#include "mdlStockTableDefs.h"

namespace mdlInventoryTables {


void CreateInventoryTables()
{
    // No result is checked between areas, so a later one does not learn how an earlier one went.
    CreateStockTables();
    CreateSalesTables();
    CreatePurchaseTables();
    CreatePOSTables();
}

void CreateStockTables() { db::EnsureTables(mdlStockTableDefs::Tables()); }
void CreateSalesTables() { db::EnsureTables(mdlSalesTableDefs::Tables()); }
void CreatePurchaseTables() { db::EnsureTables(mdlPurchaseTableDefs::Tables()); }
void CreatePOSTables() { db::EnsureTables(mdlPosTableDefs::Tables()); }

} // namespace mdlInventoryTables
