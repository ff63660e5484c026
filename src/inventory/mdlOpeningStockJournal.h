#pragma once
// Opening stock in the books: the value an opening adds to stock (or takes off, when it
// replaces more) is journalled on the opening's day, the Inventory head against the one
// opening equity head, so the balance sheet holds what the valuation holds. The rows are held
// by the period lock like every ledger row.
#include "core/db/Currency.h"
#include <QDate>
#include <QString>

namespace mdlOpeningStockJournal {

inline const QString kRefType = QStringLiteral("OPENING_STOCK");

struct Entry {
    QDate day;      // the cut-over day
    Currency value; // the change of stock value, to the cent; 0 posts nothing
    int refId = 0;
    QString refNo;
    QString narration;
};

// Inside the caller's transaction. False with `error` filled (a head that cannot be had, the
// period lock's refusal); the caller then rolls its opening back.
bool Post(const Entry& entry, QString* error);

} // namespace mdlOpeningStockJournal
