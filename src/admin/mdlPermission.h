#pragma once
// The permission test and the session's permission caches (gActionPermissions,
// gPermissions). Action keys are constants of the program, always bound as parameters.
#include <QString>

namespace mdlPermission {

// May the signed-in login perform `actionKey`? `roleId` 0 means the current role.
// The system administrator may do everything; shows nothing, and any failure refuses.
bool IsActionAllowed(const QString& actionKey, int roleId = 0);

// Rebuilds gActionPermissions with the keys allowed to the role in the current tenant;
// a role of 0 or less leaves it loaded and empty. Errors end the load silently.
void LoadActionPermissions(int roleId);
// Forgets the cache: tests read the database until the next load.
void ClearActionPermissions();

// Rebuilds gPermissions from the role's module rights ("<Module>_VIEW", "_ADD", "_EDIT",
// "_DELETE"); a database error is shown with its text alone.
void LoadRolePermissions(int roleId);

// One right of the current role read straight from the database (no cache).
bool HasActionPermission(const QString& actionKey);

// Makes every active action key allowed to the role, and nothing else, in one
// transaction; on failure the role keeps its rights and the error is shown.
void GrantAllPermissionsToRole(int tenantId, int roleId);

} // namespace mdlPermission
