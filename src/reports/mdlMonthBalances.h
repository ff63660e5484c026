#pragma once
// The sums of whole months kept for the statements (tbl_LedgerMonth), a cache of the ledger and
// never a second writer of the books: a figure as at a day is the kept months before it plus the
// rows since. Months are kept only before the current one and only while the ledger's triggers
// stand (schema/mdlLedgerMonthTriggers), which drop a month and those after it when a row of it
// changes; a month missing is summed from the rows on the next read and kept.
#include <QDate>
#include <QString>

namespace mdlMonthBalances {

// Keeps the current tenant's months before `upTo`'s month (and before the current month) where
// they are missing, a year of rows at a time. The first month not kept; invalid when none is
// kept (nothing then may be read from them). Inside a caller's transaction nothing is built.
QDate KeepMonthsBefore(const QDate& upTo);

// SQL giving the last month kept of the current tenant (its value appended to `params`):
// a read of the kept months checks in its own statement that the months it used still stand.
QString LastKeptMonthSql(QVariantList* params);

} // namespace mdlMonthBalances
