#pragma once
// Requests a party sends the tenant from the portal, with optional item lines, and the
// party's own list of them.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPartyRequest {

// SUPPORT, TICKETING, POS, ACCOUNTS, CRM, in the order offered.
const QStringList& Modules();
// The request types of a module (compared in capitals); empty for an unknown one.
QStringList RequestTypes(const QString& moduleKey);
// LOW, NORMAL, HIGH, URGENT.
const QStringList& Priorities();

struct ItemLine {
    QString description;
    Currency quantity; // two decimals, as stored
    Currency unitPrice;
    Currency Total() const;
};

// The line as the item list shows and stores it: a quantity of 0 or less becomes 1,
// both numbers rounded to two decimals.
ItemLine MakeLine(const QString& description, const Currency& quantity, const Currency& unitPrice);

struct Request {
    QString moduleKey;
    QString requestType;
    QString priority;
    QString subject;
    QString description;
    QList<ItemLine> lines;
};

// Needs the portal right PARTY_REQUEST_CREATE. The request of gPartyID, its lines and
// its audit row in one transaction, then the notification with the new RequestID. The
// RequestID, or 0 with `error`.
int Submit(const Request& request, QString* error);

struct ListedRequest {
    QDateTime created; // invalid when not stored
    QString moduleKey;
    QString requestType;
    QString subject;
    QString priority;
    QString status;
    QDate resolved;    // invalid while undecided
    QString notes;     // what the staff wrote with their decision
};

// Every request of gPartyID in gTenantID, newest first. False with `error`.
bool MyRequests(QList<ListedRequest>* rows, QString* error);

} // namespace mdlPartyRequest
