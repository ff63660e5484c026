/*
 * Refuses, counts and clears wrong passwords against one database row per sign-in name. Before a
 * password is tried, a caller either asks Refusal, which reads the row itself, or adds CountJoin
 * to its own statement and passes the result row through CountOf to RefusalOf; both ways end in
 * the same arithmetic. Afterwards RecordFailure raises the count or RecordSuccess deletes the row.
 * The one thing kept in memory is the replaceable clock.
 */
#include "mdlSignInThrottle.h"
#include "core/db/mdlDB.h"
#include "services/mdlSignInLock.h"
#include "services/mdlSystemAuditLog.h"

namespace mdlSignInThrottle {

namespace {

// Returned by reference so that SetClock can replace it. While the function is empty, Now falls
// back to the system clock.
std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Failure times are written and compared in UTC, the clock every workstation shares
// whatever its time zone.
QDateTime Now()
{
    return (Clock() ? Clock()() : QDateTime::currentDateTimeUtc()).toUTC();
}

// The three key values in the order of the placeholders in kWhereName and CountJoin. Reading,
// counting and deleting all take their key from here, so they meet the same row.
QVariantList KeyOf(const Name& name)
{
    return mdlSignInLock::NameKey(name.scope, name.tenantCode, name.user);
}

const QString kWhereName = QStringLiteral(" WHERE LoginScope = ? AND TenantCode = ? AND LoginName = ?");

// How long a name waits after `failures` wrong passwords before its next try.
qint64 WaitSeconds(int failures)
{
    // The lock is tested first, or the doubling would run on past it: 4 failures wait 0 seconds, 5
    // wait 1, 9 wait 16, and 10 wait 900 rather than 32.
    if (failures >= kLockingTry)
        return kLockMinutes * 60;
    if (failures >= kFreeTries)
        return qint64(1) << (failures - kFreeTries);
    return 0;
}

QString TryAgainIn(qint64 seconds)
{
    // Rounded up, so the text does not promise a try too early: 61 seconds reads as 2 minutes, 60
    // as 1 minute.
    const qint64 minutes = (seconds + 59) / 60;
    QString wait;
    if (seconds == 1)
        wait = QStringLiteral("1 second");
    else if (seconds < 60)
        wait = QStringLiteral("%1 seconds").arg(seconds);
    else
        wait = minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
    return QStringLiteral("Too many wrong passwords. Try again in %1.").arg(wait);
}

QString Shown(const Name& name)
{
    const QString user = name.user.trimmed();
    return name.tenantCode.trimmed().isEmpty() ? user : name.tenantCode.trimmed().toUpper() + u'/' + user;
}

} // namespace

QString CountJoin(const Name& name, QVariantList& params)
{
    // The values go in at the end of `params`, so the join must stand after the placeholders
    // already filled and before those still to come.
    params << KeyOf(name);
    return QStringLiteral("LEFT JOIN tbl_SignInThrottle th ON th.LoginScope = ? AND th.TenantCode = ? AND th.LoginName = ?");
}

Count CountOf(const db::Recordset& row)
{
    // The stored text carries no zone. Its date and time are relabelled as UTC, not converted,
    // since a conversion would shift them by the workstation's offset.
    const QDateTime stored = row.DateTime(QStringLiteral("LastFailed"));
    return {!row.IsNull(QStringLiteral("FailedCount")), row.Int(QStringLiteral("FailedCount")),
            QDateTime(stored.date(), stored.time(), Qt::UTC)};
}

QString RefusalOf(const Count& count)
{
    if (!count.recorded)
        return {};
    // With 7 failures the wait is 4 seconds; a last failure 3 seconds ago leaves min(4, -3 + 4) =
    // 1. One 30 seconds ahead leaves min(4, 34) = 4.
    const qint64 wait = WaitSeconds(count.failures);
    // A last failure ahead of this clock (another workstation's) never stretches the wait.
    const qint64 left = std::min(wait, Now().secsTo(count.lastFailed) + wait);
    return count.lastFailed.isValid() && left > 0 ? TryAgainIn(left) : QString();
}

QString Refusal(const Name& name)
{
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT FailedCount, LastFailed FROM tbl_SignInThrottle") + kWhereName,
                                KeyOf(name), &error);
    if (!rs)
        return QStringLiteral("Login error: ") + error;
    return rs->Eof() ? QString() : RefusalOf(CountOf(*rs));
}

QString RecordFailure(const Name& name)
{
    // One reading gives both the stored time and the cutoff 15 minutes before it. When a lock has
    // run out, the next wrong password meets that cutoff and counts as 1, so the name has its free
    // tries again.
    const QDateTime now = Now();
    // One statement, so wrong passwords typed on two workstations at once both count. A
    // count whose last failure is older than a lock starts over.
    const auto rs = gConn.Query(
        QStringLiteral("INSERT INTO tbl_SignInThrottle (LoginScope, TenantCode, LoginName, FailedCount, LastFailed) "
                       "VALUES (?, ?, ?, 1, ?) ON CONFLICT (LoginScope, TenantCode, LoginName) DO UPDATE SET "
                       "FailedCount = CASE WHEN tbl_SignInThrottle.LastFailed IS NULL "
                       "OR tbl_SignInThrottle.LastFailed <= ? THEN 1 ELSE tbl_SignInThrottle.FailedCount + 1 END, "
                       "LastFailed = excluded.LastFailed RETURNING FailedCount"),
        KeyOf(name) + QVariantList{db::DateTimeText(now), db::DateTimeText(now.addSecs(-kLockMinutes * 60))});
    // Compared for equality, so the audit entry is written for the tenth failure and not again if
    // the count goes on to 11.
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("FailedCount")) != kLockingTry)
        return {};
    mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("SIGNIN_LOCKED"), name.scope.toUpper(), 0, Shown(name),
                                        QStringLiteral("Sign-in locked for %1 minutes after %2 wrong passwords: %3")
                                            .arg(kLockMinutes)
                                            .arg(kLockingTry)
                                            .arg(Shown(name)),
                                        0);
    return TryAgainIn(WaitSeconds(kLockingTry));
}

void RecordSuccess(const Name& name)
{
    gConn.Execute(QStringLiteral("DELETE FROM tbl_SignInThrottle") + kWhereName, KeyOf(name));
}

void SetClock(std::function<QDateTime()> now)
{
    Clock() = std::move(now);
}

} // namespace mdlSignInThrottle
