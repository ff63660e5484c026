#pragma once
// The portal's ticket page: the signed-in party's (gPartyID within gTenantID) ticket
// invoices with what was paid on them, its refunds, its credit notes (either column
// layout) and five figures. Read only; no other party's row is ever read. A query that
// fails gives zeroes or an empty list after the data layer's message.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlPartyTicketDashboard {

struct Cards {
    int totalTickets = 0;   // live ticket lines of live invoices
    int activeTickets = 0;  // those of invoices in status SOLD (or none)
    int pendingRefunds = 0; // REFUND_REQUESTED, cancelled or not
    Currency creditNotes;   // balance of the ACTIVE (or status-less) notes
    Currency outstanding;   // debit minus credit of the party's ledger lines
};
Cards LoadCards();

struct Ticket {
    QString documentNo;
    QDate documentDate;
    QString narration;
    Currency amount;
    Currency paid; // every settlement of the invoice and every receipt applied to it
    QString status;
};
// Live invoices dated from `from` through the whole of `to`, newest first; From after To
// lists none.
QList<Ticket> LoadTickets(const QDate& from, const QDate& to);

struct Refund {
    QString documentNo;
    QDate documentDate;
    Currency refunded;
    QString status;
};
// Invoices with something refunded or in status REFUNDED or REFUND_REQUESTED, cancelled
// ones included, newest first.
QList<Refund> LoadRefunds();

struct CreditNote {
    QString creditNoteNo;
    QDate issueDate;
    Currency balance;
    QString status;
};
// Every credit note of the party whatever its status, newest first.
QList<CreditNote> LoadCreditNotes();

} // namespace mdlPartyTicketDashboard
