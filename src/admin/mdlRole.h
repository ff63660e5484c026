#pragma once
// The roles of the current tenant: a role is a named set of rights, held by users.
// Roles are created and deleted, never renamed.
#include "core/mdlComboData.h"
#include <QList>
#include <QString>

namespace mdlRole {

struct Role {
    int id = 0;
    QString name;
};

// The current tenant's roles in the order the database returns them; a read error
// ends the list without a message.
QList<Role> ListRoles();

// The current tenant's roles for a drop-down box (text RoleName, data RoleID).
mdlComboData::Source RoleComboSource();

// True when the current tenant has a role of that name (the database's collation
// decides case); an error is shown with its text alone and answers false.
bool RoleExists(const QString& name);

// Creates the role after its checks (ROLE_ADD, a name, no duplicate); every outcome
// is told in a message box. True when the role was created.
bool SaveRole(const QString& name);

// Deletes a role of the current tenant unless a user holds it (ROLE_DELETE needed);
// every outcome is told in a message box. True when it was deleted.
bool DeleteRole(int roleId);

} // namespace mdlRole
