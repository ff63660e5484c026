#pragma once
// Switching a tenant off and on, each kept in the installation's audit trail
// (services/mdlSystemAuditLog).
#include <QString>

namespace mdlSystemAudit {

// IsActive 0 (disable) or 1 (enable) on the tenant, with one entry; all its data
// stays. System administrator only. False with `error` filled.
bool DisableTenant(int tenantId, QString* error);
bool EnableTenant(int tenantId, QString* error);

} // namespace mdlSystemAudit
