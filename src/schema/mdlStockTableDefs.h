#pragma once
// Layouts of the product and stock tables.
#include "core/db/TableDef.h"

namespace mdlStockTableDefs {
// tbl_Product, tbl_Barcode, tbl_Stock, tbl_StockLedger, tbl_Warehouse,
// tbl_StockTake and tbl_StockTakeLine, in creation order.
QList<db::TableDef> Tables();
}
