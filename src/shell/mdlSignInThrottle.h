#pragma once
// Wrong passwords slow a sign-in name down and then lock it. The counts live in the
// database (tbl_SignInThrottle), so every workstation of one database keeps the same;
// their times are UTC, so a workstation's time zone moves no wait.
#include "core/db/Recordset.h"
#include <QDateTime>
#include <QVariantList>
#include <QString>
#include <functional>

namespace mdlSignInThrottle {

// A sign-in name: the scope ("TENANT", "SUPER", "PARTY"), the tenant code (empty for the
// system administrator) and the user name, compared trimmed and without regard to case.
struct Name {
    QString scope;
    QString tenantCode;
    QString user;
};

// Wrong passwords a name may make without waiting; from then on each one doubles the
// wait before the next try, from one second, and the tenth locks the name.
inline constexpr int kFreeTries = 5;
inline constexpr int kLockingTry = 10;
inline constexpr int kLockMinutes = 15;

// Empty when the name may try a password now; else the refusal to show. A count that
// cannot be read refuses as well ("Login error: " and the error).
QString Refusal(const Name& name);

// For a sign-in that reads the name's count within its own statement: the join to add
// (alias th, giving FailedCount and LastFailed; its values are appended to `params`), and
// the count and refusal of a row of it.
QString CountJoin(const Name& name, QVariantList& params);
struct Count {
    bool recorded = false; // the name has a count
    int failures = 0;
    QDateTime lastFailed;  // UTC
};
Count CountOf(const db::Recordset& row);
QString RefusalOf(const Count& count);

// Counts a wrong password. Returns the refusal when this one locked the name (the lock is
// written to the system audit log), else empty.
QString RecordFailure(const Name& name);

// The right password: the name's count starts over.
void RecordSuccess(const Name& name);

// The clock the throttle reads, in any zone (it is taken as UTC); tests move it. Empty:
// the system clock.
void SetClock(std::function<QDateTime()> now);

} // namespace mdlSignInThrottle
