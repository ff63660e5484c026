#pragma once
// Layouts of the purchase document tables.
#include "core/db/TableDef.h"

namespace mdlPurchaseTableDefs {
// tbl_PurchaseOrder, tbl_PurchaseOrderLine, tbl_GoodsReceiptNote, tbl_GoodsReceiptNoteLine,
// tbl_SupplierInvoice, tbl_SupplierInvoiceLine, tbl_PurchaseReturn and tbl_PurchaseReturnLine,
// in creation order.
QList<db::TableDef> Tables();
// Every declared column and index of the purchasing tables (orders' approval columns, lines'
// landed cost, returns' post and void columns), added where an older database lacks them;
// never fails towards the caller.
void EnsureApprovalColumns();
}
