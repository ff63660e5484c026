#pragma once
// The two lists of stored sales documents: quotations or sales orders of one type (the
// newest 500), and every sales document of the tenant filtered by date, status and
// customer. The rows come back ready to show, with the fields their list
// shows (the quotation list: no subtotal, tax, paid, payment state nor PO number; the
// invoice list: no notes).
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlSalesLists {

struct Row {
    int invoiceId = 0;
    QString number;
    QString date; // yyyy-mm-dd
    QString customer;
    Currency subTotal;
    Currency tax;
    Currency total;
    Currency paid;
    QString status; // "DRAFT" for a document without one
    QString paymentStatus;
    QString poNumber;
    QString notes;
};

inline constexpr int kQuotationListLimit = 500;

struct QuotationFilter {
    QString docType; // QUOTATION or SALES_ORDER
    QDate from;
    QDate to;
    QString status; // empty: every status
    QString search; // inside the number or the customer's name; blank: none
};
std::optional<QList<Row>> QuotationRows(const QuotationFilter& filter, QString* error);

struct InvoiceFilter {
    QDate from; // invalid: no bound
    QDate to;
    // DRAFT, POSTED and VOID select by the document's status, PAID and PARTIAL by its
    // payment state; empty: every document.
    QString status;
    int customerId = 0;
};
// The documents newest first, counted and totalled first and read a window at a time as
// their rows are read: a list of every document of the tenant.
struct InvoiceList {
    RowsOnDemand<Row> rows;
    Currency total; // of every row
};
std::optional<InvoiceList> InvoiceRows(const InvoiceFilter& filter, QString* error);

} // namespace mdlSalesLists
