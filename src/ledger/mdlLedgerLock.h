#pragma once
// The period lock as every ledger writer meets it: no row whose business day is on or
// before the tenant's greatest lock date is written or removed, whoever asks. A user
// holding PERIOD_LOCK_OVERRIDE is asked once per transaction instead, and for the reason,
// which the audit trail keeps with who gave the override and when; a lock that cannot be
// read closes every day. A day after the open fiscal year (the one today is in) is asked
// about first, once per transaction.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace mdlLedgerLock {

// The effective lock date of the current tenant; a null date when none is set.
QDate GetPeriodLockDate();
// The same, telling a lock that cannot be read (false, `error` filled) from no lock.
bool ReadPeriodLockDate(QDate* lockDate, QString* error);

// True when `date` is on or before the effective lock date, or when the lock cannot be read.
bool IsDateLocked(const QDate& date);

enum class Verdict {
    Open,       // the day may be written
    Locked,     // refused: the day is locked (and no override was given)
    Unreadable, // refused: the lock could not be read
    Declined,   // refused: the user answered No to the override or the later-year question
};

// Whether a ledger row of business day `day` may be written or removed now; the lock is
// read once per transaction, so a document's rows cost one read together. Asks the
// override question and then its reason (a Yes with a reason holds for the rest of the
// transaction, or for the next one when none is open; without a reason it is Declined, an
// empty one told) and shows nothing else; a refusal fills `refusal` with the text to
// show, and `readError` with the database's error when the lock could not be read.
Verdict JudgeLedgerDay(const QDate& day, QString* refusal, QString* readError = nullptr);

// For a writer that reads the lock within a statement of its own: whether the open
// transaction has read it already, and the subquery to select when not (binds the tenant).
bool LockReadInTransaction();
const QString& LockDateSql();
// JudgeLedgerDay under the lock that statement read (kept for the transaction), or, with
// `readFailure` (the statement's error), under a lock that could not be read.
Verdict JudgeLedgerDayByLock(const QDate& day, const QDate& lockDate, const QString* readFailure, QString* refusal);
// The lock as such a statement read it, kept for the open transaction's writers unjudged.
void KeepLockRead(const QDate& lockDate);

// JudgeLedgerDay for a document dated `postingDate`, with a refusal shown in an error box.
// True when it may be posted; a lock that cannot be read leaves its error in `readError`.
bool CheckPostingDate(const QDateTime& postingDate, QString* readError = nullptr);

} // namespace mdlLedgerLock
