#pragma once
// Receipts taken from a ticket customer paying its invoices. The money moved with the
// receipt (its cash or bank debited, the customer credited); applying it moves no money
// again: it only records which invoice the receipt pays, and an invoice covered whole is PAID.
#include "core/db/Currency.h"
#include "receipts/mdlMoneyDoc.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlTicketReceiptApply {

// The reference type of a receipt that names the ticket invoices it pays.
inline const QString kReferenceType = QStringLiteral("TICKET_INVOICE");

struct OpenReceipt {
    int receiptID = 0;
    QString number;
    QDate date;
    Currency unapplied;
};
// The party's receipts, not cancelled, taken on account or for ticket invoices, with what
// they still hold (their total less what pays invoices that were not voided), oldest first.
bool OpenReceipts(int partyID, QList<OpenReceipt>* receipts, QString* error);
Currency UnappliedTotal(int partyID);

// Applies the customer's open receipts, oldest first, to the invoice until nothing of it
// stays open. Needs TICKET_SETTLEMENT. Refused: an invoice not found, a DRAFT, VOIDED or
// REFUNDED one, one already settled, or a customer without open receipts. `applied`
// receives what was applied. One transaction: false with `message` set writes nothing.
bool ApplyOpenReceipts(int invoiceID, Currency* applied, QString& message);

// Saves a new receipt (reference type TICKET_INVOICE) and applies it to the invoices
// named by their numbers ("TKT-1, TKT-2"), in that order, each up to what stays open on
// it, in one transaction. Refused: no number, an unknown number, another party's invoice,
// one not open, or a receipt smaller than what the invoices before the last take.
// Returns the receipt's id; 0 with `message` set, or empty when the receipt's save showed why.
int SaveReceiptForInvoices(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                           const QString& invoiceNumbers, QString& message);

// Asked before such a receipt is saved: a receipt above what the named invoices of the
// party still owe leaves the rest on the customer's account, and says so; empty when it
// does not (or the invoices cannot be read, which the save then refuses).
QString ExcessQuestion(int partyID, Currency total, const QString& invoiceNumbers);

// The numbers as typed: split at commas, semicolons and blanks, empty parts left out.
QStringList SplitNumbers(const QString& typed);

} // namespace mdlTicketReceiptApply
