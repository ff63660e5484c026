/*
 * Hangs a guard query on gConn that a commit has to get through, and words the refusal when it
 * does not. The guard's query only succeeds or fails; Refusal then reads the tenant again to say
 * why. The guard stays on the connection until Stop or another Watch replaces it.
 */
#include "TenantStanding.h"
#include "UserStanding.h"
#include "mdlDB.h"
#include "core/base/Session.h"

namespace db::TenantStanding {

void Watch(int tenantId, int userId)
{
    // NULL on SQLite, a division by zero on PostgreSQL, once the tenant (or the user) is gone or inactive.
    QString sql = QStringLiteral("SELECT 1 / COUNT(*) FROM tbl_Tenant T ");
    QVariantList params;
    if (userId > 0) {
        // One count covers both: it falls to 0 when the tenant or the user is missing or inactive.
        // A NULL IsActive counts as active for the user, not for the tenant.
        sql += QStringLiteral("INNER JOIN tbl_User U ON U.TenantID = T.TenantID AND U.UserID = ? "
                              "AND COALESCE(U.IsActive, 1) = 1 ");
        // Bound first, because the join's placeholder stands before the one in the WHERE.
        params << userId;
    }
    params << tenantId;
    gConn.SetCommitGuard({sql + QStringLiteral("WHERE T.TenantID = ? AND T.IsActive = 1"), params,
                          [tenantId, userId] {
                              // The tenant's reason wins; the user is read only when the tenant
                              // gives none.
                              const QString tenant = Refusal(tenantId);
                              return tenant.isEmpty() && userId > 0 ? UserStanding::Refusal(userId) : tenant;
                          },
                          [tenantId, userId] {
                              // Asked at each commit, so a guard left from another session does
                              // not bind this one.
                              return gTenantID == tenantId && (userId <= 0 || gUserID == userId)
                                  && gLoginScope != QLatin1String("SUPER");
                          }});
}

void Stop()
{
    gConn.SetCommitGuard({});
}

QString Refusal(int tenantId)
{
    // A failed read gives the same empty text as a standing tenant, and the commit's own error is
    // then kept.
    auto rs = gConn.Query(QStringLiteral("SELECT IsActive FROM tbl_Tenant WHERE TenantID = ?"), {tenantId});
    if (!rs)
        return {};
    if (rs->Eof())
        return QStringLiteral("This business has been deleted by the system administrator, so nothing was saved. "
                              "Sign out.");
    if (rs->Int(QStringLiteral("IsActive")) != 1)
        return QStringLiteral("This business has been switched off by the system administrator, so nothing was "
                              "saved. Ask the system administrator to switch it on again.");
    return {};
}

} // namespace db::TenantStanding
