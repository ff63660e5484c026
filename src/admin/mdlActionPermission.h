#pragma once
// The action rights of a role: one tbl_ActionPermission row per tenant, role and key.
#include <QList>
#include <QString>

namespace mdlActionPermission {

struct ActionRight {
    int actionId = 0;
    QString moduleName; // empty when no module has the key's ModuleKey
    QString actionKey;
    QString actionName;
    bool allowed = false;
};

// Every active key (of one module when `moduleId` is above 0) with the role's right in
// the current tenant, ordered by module name, then key. A read error shows
// "LoadActionPermissionList Error: " and returns the rows read.
QList<ActionRight> LoadActionPermissionList(int roleId, int moduleId);

// Writes the given rights of the role (other keys keep theirs) in one transaction, at
// most 100 rows per statement, then reloads the signed-in login's cache of allowed
// keys so a change to its own role counts at once. Needs ACTIONPERMISSION_EDIT. False
// when refused or on an error (shown as "SaveActionPermissions Error: "; nothing stays written).
bool SaveActionPermissions(int roleId, const QList<ActionRight>& rights);

} // namespace mdlActionPermission
