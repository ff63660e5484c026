#pragma once
// The period lock: every business day of the tenant on or before the greatest lock date
// is closed to every ledger row (mdlLedgerLock). Locks only ever move forward: each lock
// adds a row.
// Also the fiscal-year label of a date (FY2024-25) from the tenant's start month.
#include "ledger/mdlLedgerLock.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlPeriodLock {

// The lock's reading and the check of a posting day live with the ledger writers, which
// hold every row to them.
using mdlLedgerLock::CheckPostingDate;
using mdlLedgerLock::GetPeriodLockDate;
using mdlLedgerLock::IsDateLocked;
using mdlLedgerLock::ReadPeriodLockDate;

// Needs PERIOD_LOCK_CREATE. Adds a lock row and its audit row together; false after
// showing "Access Denied", "Lock error: ..." or, for a day the tenant locked already, that it
// is locked (nothing added).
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

// The tenant's fiscal-year start month, 1 to 12 (mdlFiscalYear); 4 (April) when unset.
int FiscalYearStartMonth();

// "FY" + start year + "-" + the last two digits of the next year; "FY" + the year for a
// calendar year (or when the start month cannot be read).
QString GetFiscalYearLabel(const QDate& date);

} // namespace mdlPeriodLock
