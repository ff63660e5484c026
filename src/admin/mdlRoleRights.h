#pragma once
// What administrators change in the rights of roles: the module rights grid.
#include "services/mdlPermission.h"

namespace mdlRoleRights {

using mdlPermission::ModuleRight;

// The key that lets a login change the rights of roles (module and action rights).
inline const QString kEditRightsKey = QStringLiteral("ACTIONPERMISSION_EDIT");

// The modules of the rights grid, in order, every right off.
QList<ModuleRight> EmptyPermissionGrid();
// The grid with the role's stored rights in the current tenant; stored names match
// trimmed and ignoring case, a later row of a module wins, other names are skipped.
// A read error is shown with its text alone; the rows matched so far stay.
QList<ModuleRight> LoadPermissionGrid(int roleId);
// Replaces the role's module rights by the grid in one transaction (needs
// ACTIONPERMISSION_EDIT), then shows "Permissions saved" or the error text. The
// signed-in role's module rights (gPermissions) are reloaded when they changed.
bool SaveModulePermissions(int roleId, const QList<ModuleRight>& grid);

} // namespace mdlRoleRights
