#pragma once
// One step along quotation -> sales order -> tax invoice, in place: the document keeps its
// number, lines and totals (charges and invoice discount included). A quotation becomes an
// APPROVED sales order whose lines are reserved at the document's branch; a sales order
// becomes a DRAFT tax invoice. The source's reservations are released and an audit row
// written, all in one transaction.
#include <QString>

namespace mdlSalesConversion {

// "SALES_ORDER" for a quotation, "TAX" for a sales order; empty for any other type.
QString TargetOf(const QString& docType);
// "Sales Order" or "Sales Invoice".
QString TargetName(const QString& target);

// Converts the tenant's DRAFT or APPROVED document of type `docType` (QUOTATION_CONVERT for
// quotations, SALESINVOICE_ADD for sales orders). False with the refusal or failure in `message`.
bool ConvertDocument(int invoiceId, const QString& docType, QString* message);

} // namespace mdlSalesConversion
