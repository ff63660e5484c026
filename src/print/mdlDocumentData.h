#pragma once
// The placeholder values of one stored document, for its print template.
#include "print/mdlPrintEngine.h"

namespace mdlDocumentData {

using mdlPrintEngine::PrintData;

// The values of a receipt, payment or voucher of the current tenant; empty when there is none.
// The builders arrive with the template printing; until then every answer is empty.
PrintData BuildReceiptPrintData(int receiptId);
PrintData BuildPaymentPrintData(int paymentId);
PrintData BuildVoucherPrintData(int voucherId);

} // namespace mdlDocumentData
