#pragma once
// Layouts of the sales document tables.
#include "core/db/TableDef.h"

namespace mdlSalesTableDefs {
// tbl_Quotation, tbl_QuotationLine, tbl_SalesOrder, tbl_SalesOrderLine, tbl_SalesInvoice,
// tbl_SalesInvoiceLine, tbl_CreditNote and tbl_CreditNoteLine, in creation order.
QList<db::TableDef> Tables();

// A priced document line: its key, the header's key, line number, product, the given
// quantity columns, then unit price, discount, tax and line amount.
QList<db::Column> PricedLineColumns(const QString& key, const QString& header,
                                    const QList<db::Column>& quantities);
}
