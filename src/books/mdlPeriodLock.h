#pragma once
// The period lock: every accounting date of the tenant on or before the greatest lock
// date is closed to voucher saves. Locks only ever move forward: each lock adds a row.
// Also the fiscal-year label of a date (FY2024-25) from the tenant's start month.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlPeriodLock {

// The effective lock date of the current tenant; a null date when none is set.
QDate GetPeriodLockDate();
// The same, telling a lock that cannot be read (false, `error` filled) from no lock.
bool ReadPeriodLockDate(QDate* lockDate, QString* error);

// True when the calendar date of `date` is on or before the effective lock date, or
// when the lock cannot be read.
bool IsDateLocked(const QDate& date);

// True when a voucher dated `postingDate` may be saved. A locked date is refused with
// an error box, or, for a user holding PERIOD_LOCK_OVERRIDE, asked about (Yes goes on).
// A lock that cannot be read refuses: the check fails closed, its error (shown too) in
// `readError`, so the caller does not call the date locked.
bool CheckPostingDate(const QDateTime& postingDate, QString* readError = nullptr);

// Needs PERIOD_LOCK_CREATE. Adds a lock row and its audit row together; false after
// showing "Access Denied" or "Lock error: ...".
bool LockPeriod(const QDate& lockUpToDate, const QString& reason);

struct LockHistoryRow {
    int lockId = 0;
    QDate lockUpTo;      // invalid when the row has none
    QDateTime lockedOn;  // invalid when the row has none
    QString lockedBy;    // empty when the user is gone
    QString reason;
};
// Every lock of the current tenant, newest first. False with `error` filled when unreadable.
bool GetLockHistory(QList<LockHistoryRow>* rows, QString* error);

// The tenant's fiscal-year start month, 1 to 12; 4 (April) when unset.
int FiscalYearStartMonth();

// "FY" + start year + "-" + the last two digits of the next year.
QString GetFiscalYearLabel(const QDate& date);

} // namespace mdlPeriodLock
