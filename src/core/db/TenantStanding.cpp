#include "TenantStanding.h"
#include "mdlDB.h"
#include "core/base/Session.h"

namespace db::TenantStanding {

void Watch(int tenantId)
{
    // NULL on SQLite, a division by zero on PostgreSQL, once the tenant is gone or inactive.
    gConn.SetCommitGuard({QStringLiteral("SELECT 1 / COUNT(*) FROM tbl_Tenant WHERE TenantID = ? AND IsActive = 1"),
                          {tenantId},
                          [tenantId] { return Refusal(tenantId); },
                          [tenantId] { return gTenantID == tenantId && gLoginScope != QLatin1String("SUPER"); }});
}

void Stop()
{
    gConn.SetCommitGuard({});
}

QString Refusal(int tenantId)
{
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
