#pragma once
// The commissions the signed-in party earns, as its statement and landing page show them.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPartyCommission {

// The party's IsAgent flag; false when unreadable.
bool IsAgent();

// CommissionAmount of the party's rows in these statuses, whatever their dates.
Currency Sum(const QStringList& statuses);
// EARNED and PAID: what the party has earned.
inline Currency EarnedTotal() { return Sum({QStringLiteral("EARNED"), QStringLiteral("PAID")}); }

struct CommissionRow {
    QDate earned; // invalid when not stored
    QString sourceType;
    Currency baseAmount;
    Currency percent;
    Currency amount;
    QString status;
    QDate paid;   // invalid when not paid
};

// Rows earned From through To (whole days) or never dated, newest first.
bool LoadRows(const QDate& from, const QDate& to, QList<CommissionRow>* rows, QString* error);

} // namespace mdlPartyCommission
