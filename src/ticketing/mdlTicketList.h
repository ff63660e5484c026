#pragma once
// The ticket invoice list: the current tenant's invoices of a period with their customer,
// live line count and totals, narrowed by customer, status and a search text.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlTicketList {

struct Filter {
    QDate from;         // none when invalid
    QDate to;           // its whole day; none when invalid
    int customerID = 0; // 0: every customer
    QString status;     // empty or "ALL": every status
    QString search;     // in the number, reference or any line (deleted ones too); trimmed
};

struct Row {
    int invoiceID = 0;
    QString documentNo;
    QDate documentDate; // invalid when none
    QString customerName; // "-" without a customer
    int items = 0;        // live lines of every type
    Currency selling;
    Currency cost;
    Currency profit;
    QString status;
    QString referenceNo;
    // A sale that stands (SOLD or PAID): what the totals count, as the profit report does;
    // a draft, a voided and a refunded invoice are listed beside them.
    bool Counts() const;
};

// Newest first (date, then id). False with `error` set when they could not be read.
bool ListTicketInvoices(const Filter& filter, QList<Row>* rows, QString* error);

// A ticket number that more than one live line of invoices not voided carries (numbers kept
// as typed by older programs are kept without blanks or dashes at the upgrade).
struct RepeatedTicket {
    QString ticketNo;    // as kept: without blanks or dashes, in capitals
    QStringList invoices; // the invoices carrying it, the earliest first
    QDate first;          // the earliest and the latest of their dates (invalid when none)
    QDate last;
};

// The current tenant's tickets on the invoices dated `from` through `to` that another line
// carries too, with every invoice of each, by ticket number; nothing with `error` set when the
// read failed.
std::optional<QList<RepeatedTicket>> ListRepeatedTickets(const QDate& from, const QDate& to, QString* error);

} // namespace mdlTicketList
