#pragma once
// The air-ticket invoices issued to the signed-in party and its ticket balance.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlPartyTickets {

struct Summary {
    QString partyName;
    int invoices = 0;   // SOLD and PAID invoices
    Currency spent;     // their TotalSelling
    Currency outstanding; // what its SOLD invoices still owe: totals less what paid them
};
Summary LoadSummary();

struct InvoiceRow {
    int id = 0;
    QString number;
    QDate date;         // invalid when not stored
    int tickets = 0;    // live lines of any kind
    QString passengers; // the live lines' names joined by "; ", cut to 50 characters
    Currency total;
    Currency paid;      // the settlements
    QString status;
    Currency Balance() const { return total - paid; }
};

// "ALL", "UNPAID" (SOLD), "PAID", "REFUNDED" (REFUNDED or VOIDED); anything else: no status
// condition. A draft is the staff's and never listed. `search` (trimmed) in the number or a live line's ticket number or passenger.
bool LoadInvoices(const QString& filter, const QString& search, QList<InvoiceRow>* rows, QString* error);

} // namespace mdlPartyTickets
