#pragma once
// Opening stock in the books: the value an opening adds to stock (or takes off, when it
// replaces more) is journalled on the opening's day, the Inventory head against the one
// opening equity head, so the balance sheet holds what the valuation holds. The rows are held
// by the period lock like every ledger row.
#include "core/db/Currency.h"
#include "inventory/mdlStockMovement.h"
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

// One line of an opening in the current tenant: the product's rows of the movement's batch
// replaced (mdlStockMovement::ReplacePlainStock, type OPENING) and, with a batch code, the batch
// registered with its expiry and its balance moved by the change, under `refType` and `refId`.
// Inside the caller's transaction; its result's `change` is what the journal takes.
mdlStockMovement::Result ApplyLine(const mdlStockMovement::Movement& movement, const QString& refType, int refId);

// A line that corrects an opening count posted before: the stock moves by the difference of
// the two counts only (received at the line's cost, or issued at the row's average), so what
// moved since the first count (sales, receipts) stays; the batch's balance moves with it.
// Nothing moves when the counts agree. Inside the caller's transaction; its result's
// `change` is what the journal takes.
mdlStockMovement::Result CorrectLine(mdlStockMovement::Movement movement, const Currency& previousCount,
                                     const QString& refType, int refId);

// Why a line of the product may not be opened: a batch-tracked product needs a batch code
// ("Enter a batch code for a batch-tracked product."), one that requires an expiry date its
// expiry ("Enter the expiry date of the batch."). Empty when it may; the read's error otherwise.
QString BatchRefusal(int productId, const QString& batchCode, const QDate& expiry);
// What an opening of stock already past its expiry is told: it is counted but never sold. Empty
// for an expiry not past (or none).
QString PastExpiryNotice(const QString& batchCode, const QDate& expiry, const QDate& today = QDate::currentDate());

} // namespace mdlOpeningStockJournal
