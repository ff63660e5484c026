#pragma once
// What the opening-balance screens of accounts and of parties share: how a post ends,
// the one equity head both post against, and the reading of their posted ledger rows
// with the sums of both sides. Their typed amounts are TypedAmount::Whole above zero.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlOpeningEntry {

// Refused: the message is a warning for the user and nothing was written.
enum class PostResult { Posted, Refused, Failed };

// The tenant's "Opening Balance Equity" head; 0 with `message` saying so when it cannot be had.
int EquityHead(QString* message);

// One posted row: l is its tbl_Ledger row, h its account head, g the head's group.
struct LedgerRow {
    int ledgerId = 0;
    QDate entryDate; // its business day, the cut-over day
    QString accountName;
    QString groupType;
    QString refNo;
    Currency debit;
    Currency credit;
    QString narration;
};

// The tenant's rows of the reference types, all branches, newest first. `condition` narrows
// them: a constant of the program over l, h and g, starting with " AND" (or empty).
bool LoadRows(const QStringList& refTypes, const QString& condition, QList<LedgerRow>* rows, QString* error);

struct SideTotals {
    Currency debit;
    Currency credit;
};
// What the same rows leave standing: each head's rows netted (a correction's reversal takes its
// opening back), the heads' standing amounts added; the opening equity head takes the other side
// of each, so the debits and the credits agree. 0 when they cannot be read.
SideTotals SumRows(const QStringList& refTypes, const QString& condition);

} // namespace mdlOpeningEntry
