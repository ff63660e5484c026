#pragma once
// The installation's own audit trail of what is done to whole tenants. Its rows carry
// no tenant, so they outlive the tenants they name. Switching a tenant off and on.
#include <QString>

namespace mdlSystemAudit {

// One entry by the signed-in login (actor type "UNKNOWN" when no scope is set); a
// failure is swallowed and never reaches the caller.
void WriteSystemAuditLog(const QString& actionType, const QString& targetType, int targetId, const QString& targetName,
                         const QString& description, int affectedRows);

// IsActive 0 (disable) or 1 (enable) on the tenant, with one entry; all its data
// stays. System administrator only. False with `error` filled.
bool DisableTenant(int tenantId, QString* error);
bool EnableTenant(int tenantId, QString* error);

} // namespace mdlSystemAudit
