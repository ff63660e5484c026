#pragma once
// Layouts of the purchase document tables.
#include "core/db/TableDef.h"

namespace mdlPurchaseTableDefs {
// tbl_PurchaseOrder, tbl_PurchaseOrderLine, tbl_GoodsReceiptNote, tbl_GoodsReceiptNoteLine,
// tbl_SupplierInvoice, tbl_SupplierInvoiceLine, tbl_PurchaseReturn and tbl_PurchaseReturnLine,
// in creation order.
QList<db::TableDef> Tables();
// The approval columns of orders, the landed cost of order lines, the post and void
// columns of returns and the lookup
// indexes, added where an older database lacks them; never fails towards the caller.
void EnsureApprovalColumns();
}
