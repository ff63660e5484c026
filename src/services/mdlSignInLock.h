#pragma once
// The wrong-password counts of sign-in names (tbl_SignInThrottle), as far as a new
// password reaches them; the throttle that keeps them is shell/mdlSignInThrottle.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlSignInLock {

// The key a sign-in name is counted under: the scope in upper case, the tenant code in
// its compared form ('' for the system administrator) and the name trimmed and
// case-folded; never NULL.
QVariantList NameKey(const QString& scope, const QString& tenantCode, const QString& user);

// A new password lets its user in again: the counts of every name the user signs in
// with (`names`: the user name, the e-mail address) under the current tenant's code are
// cleared, and when there was one an audit row of the current tenant says so. False with
// `error` when a statement failed.
bool ClearUserLock(const QString& scope, int userId, const QStringList& names, QString* error);

} // namespace mdlSignInLock
