#pragma once
// The sums of whole months kept for the statements (tbl_LedgerMonth), a cache of the ledger and
// never a second writer of the books: a figure as at a day is the kept months before it plus the
// rows since. Head 0 marks a month summed whole, head -1 the month the tenant's books begin in (no
// row is before it). Months are kept only before the current one and only while the ledger's
// triggers stand (schema/mdlKeptSumTriggers): a row written, changed or removed unmarks its month
// (one dated before the books' first month unmarks that beginning), and the next read sums again
// only the months unmarked.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace mdlMonthBalances {

// Keeps the current tenant's months before `upTo`'s month (and before the current month) where
// they are missing, a year of rows at a time, and their carry (tbl_LedgerCarry: each head's months
// summed up to the start of the last month kept's year, one row a head). The first month
// not kept; invalid when none is kept (nothing then may be read from them). `carriedTo`, when
// given: the first month the carry does not hold, invalid when none may be read. Inside a
// caller's transaction nothing is built.
QDate KeepMonthsBefore(const QDate& upTo, QDate* carriedTo = nullptr);

// The tenants whose month before the current one is not kept (rows that came in without the
// program, a month just ended) or whose carry is not made up to it, read from the marks alone;
// none while the triggers do not stand.
QList<int> TenantsMissingMonths();

// Keeps the tenant's months not kept before the current one, a year per transaction of its own
// (outside any other), then their carry; `progress` is told each year reached. False when a year
// could not be kept.
bool KeepMissingMonths(int tenant, const std::function<void(const QDate&)>& progress);

// The tenants' months before the current one and their carry, inside the caller's transaction that
// holds the ledger (the upgrade); `progress` is told each year reached.
bool KeepTenants(const QList<int>& tenants, const std::function<void(const QDate&)>& progress);

// SQL giving the last month of the unbroken run of months kept from the current tenant's first
// (its value appended to `params`): a read of the kept months checks in its own statement that
// the months it used still stand.
QString LastKeptMonthSql(QVariantList* params);

// SQL giving the last month the current tenant's carry holds (its value appended to `params`), for
// the same check of a read of the carry.
QString CarriedMonthSql(QVariantList* params);

} // namespace mdlMonthBalances
