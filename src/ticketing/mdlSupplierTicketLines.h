#pragma once
// The ticket lines a supplier is still owed for: live lines of the supplier on tenant
// invoices that are neither DRAFT, VOIDED nor REFUNDED, with a cost and something left
// to pay, by invoice date, number and line. A ticket is owed once: a line whose ticket
// number (however typed) an earlier live line already carries is not listed.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlSupplierTicketLines {

struct OpenLine {
    int itemID = 0;
    QString invoiceNo;
    QDate invoiceDate; // today when none
    QString ticketNo;
    QString paxName;
    QString sector;
    Currency supplierAmount;
    Currency paid;
    QString status; // UNPAID when none
    Currency Outstanding() const { return supplierAmount - paid; }
};

bool LoadOutstandingLines(int supplierPartyID, QList<OpenLine>* lines, QString* error);

// SQL true when an earlier live line (on an invoice neither DRAFT, VOIDED nor REFUNDED) of
// the tenant carries the ticket number of the line `alias`.
QString RepeatedTicketSql(const QString& alias);

} // namespace mdlSupplierTicketLines
