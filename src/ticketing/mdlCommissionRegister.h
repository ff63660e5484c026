#pragma once
// The commission register: the current tenant's commissions by party, status and earned
// date, their totals and export, and the one change it makes, marking unpaid ones paid.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace mdlCommissionRegister {

struct CommissionFilter {
    int partyId = 0;  // 0: every party
    QString status;   // "ALL" or empty: every status
    QDate from;       // earned on or after; rows without a date always pass
    QDate to;         // earned on or before
};

struct CommissionRow {
    int id = 0;
    QDateTime earned; // invalid when not stored
    QString partyName;
    QString sourceType;
    QString sourceRefNo;
    Currency baseAmount;
    Currency percent;
    Currency amount;
    QString status;
    QDateTime paid;
};

struct CommissionTotals {
    Currency earned; // every commission that stands: pending, earned or paid
    Currency pending;
    Currency paid;
    int count = 0;
};

// Rows whose party exists, newest first; a sales commission's Ref No is its invoice's number
// unless the row names its own reference. False with `error` when they cannot be read.
bool ListCommissions(const CommissionFilter& filter, QList<CommissionRow>* rows, QString* error);
CommissionTotals Totals(const QList<CommissionRow>& rows);

// The tenant's active parties who earn commission (agents and salesmen) by name.
QList<std::pair<int, QString>> EarningParties();

// The rows as the CSV export writes them, a heading line first.
QStringList ExportLines(const QList<CommissionRow>& rows);

// Only PENDING and EARNED rows can be paid.
bool IsPayable(const QString& status);

// Marks the rows of `ids` that are still PENDING or EARNED paid, with one audit row, in one
// transaction; COMMISSION_PAID follows for each. The number changed, or -1 with the
// refusal in `message` ("Access Denied" without COMMISSION_PAY, or the database's error).
int MarkPaid(const QList<int>& ids, QString* message);

} // namespace mdlCommissionRegister
