#pragma once
// The printed voucher of a payment to a ticket supplier, with one row per ticket it paid.
#include "print/mdlDocumentData.h"

namespace mdlSupplierTicketPaymentPrintData {

// Document type SUPPLIER_PAYMENT; empty when the record is not the current tenant's.
mdlPrintEngine::PrintData BuildSupplierTicketPaymentPrintData(int paymentId);

} // namespace mdlSupplierTicketPaymentPrintData
