#pragma once
// The printed sales documents: the sales invoice, the point-of-sale receipt and the
// terminal's X and Z reports, and the paper size a document type prints on.
#include "core/db/Currency.h"
#include "print/mdlPrintEngine.h"
#include <QList>
#include <QStringList>

namespace mdlSalesPrintData {

using mdlPrintEngine::PrintData;

// SALESINVOICE: header keys and ITEM_ROWS (lines whose product is gone are left out; each
// quantity with its unit, and a row of the batches the line drew under it), the
// title of its type (QUOTATION, SALES ORDER, PROFORMA INVOICE, else TAX INVOICE) and, for a
// tax invoice only, the Paid and Balance Due rows (BALANCE_ROWS).
PrintData BuildSalesInvoicePrintData(int invoiceId);
// POSRECEIPT: header keys, ITEM_ROWS (each name on a row of its own, its batches and its
// quantity with its unit, price and amount on the rows under it), PAYMENT_ROWS, the number of items, and what was
// tendered: the total plus the change given back (known only when the sale is just made); for a
// refund, the total paid out, as a negative amount.
PrintData BuildPOSReceiptPrintData(int transactionId, const Currency& change = {});

// The figures of a report's transactions and cash movements, as the till reads them.
struct ShiftReportTill {
    Currency voids;    // void and cancelled sales
    Currency refunds;
    Currency refundsToCards; // of the refunds, what went back to a card, not out of the drawer
    Currency cashIn;   // pay-ins
    Currency cashOut;  // drops and expenses
    Currency itemsSold;
    int receipts = 0;  // sales
    QStringList cashiers;       // of the shifts a Z covers; none: the report's author
    QList<QStringList> shifts;  // each shift's lines on a Z of its day
};
// XREPORT and ZREPORT: the figures stored in the report row (its times and its takings by
// method among them), with the till's figures of its transactions, its shifts' cashiers
// (CASHIER) and each shift's block (SHIFT_ROWS).
PrintData BuildPOSShiftReportPrintData(int reportId, const ShiftReportTill& till = {});

// The size of the tenant's active template of the type, the default first; without
// one, a point-of-sale receipt prints on its 80 mm roll and anything else on A4.
QString GetPrintSize(const QString& docType);

} // namespace mdlSalesPrintData
