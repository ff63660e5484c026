/*
 * Lifts the sign-in throttle for a user who has a new password. ClearUserLock reads the current
 * tenant's code, builds a key per name with NameKey and deletes the rows under those keys. One
 * audit entry follows if at least one row went.
 */
#include "mdlSignInLock.h"
#include "core/base/Session.h"
#include "core/base/TenantCodeForm.h"
#include "core/db/mdlDB.h"
#include "mdlAuditLog.h"

namespace mdlSignInLock {

namespace {

// The unique index and the look-up compare an absent tenant code as ''.
QString NotNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// The order of the three values matches the placeholders of the DELETE below. A user of " Anna "
// is counted under "anna", so case and outer spaces make no second key.
QVariantList NameKey(const QString& scope, const QString& tenantCode, const QString& user)
{
    return {scope.toUpper(), NotNull(TenantCodeForm(tenantCode)), NotNull(user.trimmed().toCaseFolded())};
}

bool ClearUserLock(const QString& scope, int userId, const QStringList& names, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TenantCode FROM tbl_Tenant WHERE TenantID = ?"), {gTenantID}, error);
    if (!rs)
        return false;
    // No row for the current tenant counts as success: nothing is deleted or logged.
    if (rs->Eof())
        return true;
    const QString code = rs->Text(QStringLiteral("TenantCode"));
    int cleared = 0;
    QStringList named;
    for (const QString& name : names) {
        if (name.trimmed().isEmpty())
            continue;
        named << name.trimmed();
        int rows = 0;
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_SignInThrottle WHERE LoginScope = ? AND TenantCode = ? "
                                          "AND LoginName = ?"),
                           NameKey(scope, code, name), error, &rows))
            return false;
        cleared += rows;
    }
    // `named` holds each non-blank name tried, including those that had no row.
    if (cleared > 0)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_SignInThrottle"), QStringLiteral("UNLOCK"), userId, userId,
                                   QStringLiteral("Sign-in let in again after a new password for: ")
                                       + named.join(QStringLiteral(", ")));
    return true;
}

} // namespace mdlSignInLock
