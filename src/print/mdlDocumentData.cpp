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

PrintData BuildVoucherPrintData(int /*voucherId*/)
{
    return {};
}

} // namespace mdlDocumentData
