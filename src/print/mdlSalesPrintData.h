#pragma once
// The printed sales documents: the sales invoice, the point-of-sale receipt and the
// terminal's X and Z reports, and the paper size a document type prints on.
#include "print/mdlPrintEngine.h"

namespace mdlSalesPrintData {

using mdlPrintEngine::PrintData;

// SALESINVOICE: header keys and ITEM_ROWS (lines whose product is gone are left out), the
// title of its type (QUOTATION, SALES ORDER, PROFORMA INVOICE, else TAX INVOICE) and, for a
// tax invoice only, the Paid and Balance Due rows (BALANCE_ROWS).
PrintData BuildSalesInvoicePrintData(int invoiceId);
// POSRECEIPT: header keys, ITEM_ROWS and PAYMENT_ROWS.
PrintData BuildPOSReceiptPrintData(int transactionId);
// XREPORT and ZREPORT: the figures stored in the report row.
PrintData BuildPOSShiftReportPrintData(int reportId);

// The size of the tenant's active template of the type, the default first; without
// one, a point-of-sale receipt prints on its 80 mm roll and anything else on A4.
QString GetPrintSize(const QString& docType);

} // namespace mdlSalesPrintData
