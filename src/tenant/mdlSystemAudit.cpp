/*
 * Sets or clears a tenant's IsActive flag and records the change in the system audit log.
 * DisableTenant and EnableTenant differ only in the flag they hand to SetTenantActive, which
 * checks the caller's scope, looks up the name, runs the update and then writes the entry. The
 * entry comes last, so a refused or failed switch leaves none.
 */
#include "mdlSystemAudit.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTenant.h"
#include "services/mdlPermission.h"
#include "services/mdlSystemAuditLog.h"

namespace mdlSystemAudit {

namespace {

QString TenantName(int tenantId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"), {tenantId});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("TenantName")) : QString();
}

bool SetTenantActive(int tenantId, bool active, QString* error)
{
    error->clear();
    if (!mdlTenant::IsSystemAdministrator()) {
        *error = mdlPermission::SuperScopeDeniedText(mdlPermission::Right::Edit);
        return false;
    }
    if (!active && tenantId <= 0) { // enabling lets the look-up answer for itself
        *error = QStringLiteral("Invalid tenant ID");
        return false;
    }
    // The name is needed for the audit entry and also shows that the tenant exists. A failed
    // query, a missing row and an empty name all come back as an empty text and end here as not
    // found.
    const QString name = TenantName(tenantId);
    if (name.isEmpty()) {
        *error = QStringLiteral("Tenant not found");
        return false;
    }
    QString dbError;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET IsActive = ? WHERE TenantID = ?"),
                       {active ? 1 : 0, tenantId}, &dbError)) {
        *error = (active ? QStringLiteral("EnableTenant error: ") : QStringLiteral("DisableTenant error: ")) + dbError;
        return false;
    }
    if (active)
        mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("ENABLE_TENANT"), QStringLiteral("TENANT"), tenantId, name,
                            QStringLiteral("Tenant re-enabled: ") + name, 1);
    else
        mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("DISABLE_TENANT"), QStringLiteral("TENANT"), tenantId, name,
                            QStringLiteral("Tenant disabled (soft delete): ") + name, 1);
    return true;
}

} // namespace

bool DisableTenant(int tenantId, QString* error)
{
    return SetTenantActive(tenantId, false, error);
}

bool EnableTenant(int tenantId, QString* error)
{
    return SetTenantActive(tenantId, true, error);
}

} // namespace mdlSystemAudit
