#pragma once
// The printed purchasing documents: the goods receipt note and the purchase order.
#include "print/mdlPrintEngine.h"

namespace mdlPurchasePrintData {

using mdlPrintEngine::PrintData;

// GRN: header keys and ITEM_ROWS of the received lines.
PrintData BuildGRNPrintData(int grnId);
// PURCHASEORDER: header keys and ITEM_ROWS of the ordered lines.
PrintData BuildPurchaseOrderPrintData(int purchaseOrderId);
// The order list prints under the same document type, so it fills the same keys.
PrintData BuildPurchaseOrderDocData(int purchaseOrderId);

} // namespace mdlPurchasePrintData
