#pragma once
// The printed refund voucher of a ticket invoice, refunded or not yet: what was refunded, how, and to whom.
#include "print/mdlDocumentData.h"

namespace mdlTicketRefundPrintData {

// Document type REFUND; empty when the record is not the current tenant's.
mdlPrintEngine::PrintData BuildTicketRefundPrintData(int invoiceId);

} // namespace mdlTicketRefundPrintData
