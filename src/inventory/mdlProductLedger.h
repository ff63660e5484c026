#pragma once
// One product's stock movements over whole days, every branch together, with the
// balance brought forward and a running balance. Ten years of movements are read a window at a
// time as they are shown; the totals are the server's.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlProductLedger {

struct Movement {
    QDateTime date;
    QString type;
    QString reference; // document type and number
    QString branch;    // empty when the branch is gone
    Currency in, out;  // one of them is 0
    Currency balance;  // after this movement
    QString narration;
};

struct Ledger {
    Currency opening; // before `from`
    RowsOnDemand<Movement> movements;
    Currency totalIn, totalOut;
    Currency closing;
};

// From midnight of `from` up to the end of `to`; `from` after `to` gives no movements.
// False with `error` filled when a query failed.
bool LoadProductLedger(int productID, const QDate& from, const QDate& to, Ledger* ledger, QString* error);

} // namespace mdlProductLedger
