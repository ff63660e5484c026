#pragma once
// A ticket invoice as the money operations see it: its status, customer and total, and
// what the customer has paid on it (settlements, applied credit notes and receipts).
#include "core/db/Currency.h"
#include <QDate>
#include <QString>

namespace mdlTicketInvoiceState {

struct InvoiceState {
    bool found = false;
    QString status; // upper case; DRAFT when blank
    QString documentNo;
    QDate documentDate; // invalid when none
    int customerPartyID = 0;
    Currency totalSelling;
    Currency settled; // the settlement rows
    Currency applied;  // credit notes applied to it
    Currency received; // receipts applied to it
    Currency Paid() const { return settled + applied + received; }
    // What the settlement must cover: the total net of the applied credit and receipts.
    Currency Due() const { return totalSelling - applied - received; }
    Currency Open() const { return Due() - settled; }
    bool Cancelled() const;
};

// The columns Settled, Applied and Received of the invoice row named `invoice` in a query,
// read as InvoiceState reads them; every screen that shows what was paid reads them so.
QString PaidColumns(const QString& invoice);
// What was paid on that invoice as one sum (Paid()), for a query's column or condition.
QString PaidSum(const QString& invoice);

// Locks the current tenant's invoice row for the caller's transaction and reads it, so
// two operations on one invoice take turns. False with `error` set when a statement
// failed; `found` false when the tenant has no such invoice.
bool LockInvoice(int invoiceID, InvoiceState* state, QString* error);

} // namespace mdlTicketInvoiceState
