#pragma once
// What every kind of ticket invoice line shares when it is written: the rights, the
// invoice's lock, the line number counted inside the insert, the totals and the sold
// invoice's posting, all in one transaction.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace mdlTicketLines {

// TICKET_INVOICE_CREATE for a new line, TICKET_INVOICE_EDIT for a changed one; the
// denial text, or empty when allowed.
QString RightsRefusal(bool isNew);

struct LineWrite {
    int invoiceID = 0;
    QString itemType;      // TICKET, HOTEL, CAR or SERVICE; written on insert, matched on update
    QStringList columns;   // the line's own columns
    QVariantList values;
    QString errorPrefix;   // "Save item error: " ...
    std::function<void(int itemID, bool isNew)> written; // inside the transaction (the audit row)
};

// Inserts the line (`itemID` 0 or less; it receives the new id) or rewrites the line of
// that id on the invoice, on a DRAFT or SOLD invoice of the current tenant. False with
// `message` set leaves nothing written.
bool WriteLine(int& itemID, const LineWrite& line, QString& message);

} // namespace mdlTicketLines
