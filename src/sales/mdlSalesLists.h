#pragma once
// The two lists of stored sales documents: quotations or sales orders of one type (the
// newest 500), and every sales document of the tenant filtered by date, status and
// customer. Each is one query; the rows come back ready to show, with the fields their list
// shows (the quotation list: no subtotal, tax, paid, payment state nor PO number; the
// invoice list: no notes).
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
std::optional<QList<Row>> InvoiceRows(const InvoiceFilter& filter, QString* error);

} // namespace mdlSalesLists
