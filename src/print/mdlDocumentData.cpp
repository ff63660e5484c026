#include "print/mdlDocumentData.h"

namespace mdlDocumentData {

PrintData BuildReceiptPrintData(int /*receiptId*/)
{
    return {};
}

PrintData BuildPaymentPrintData(int /*paymentId*/)
{
    return {};
}

} // namespace mdlDocumentData
