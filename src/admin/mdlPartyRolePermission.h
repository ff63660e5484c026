#pragma once
// Which portal keys a party role allows: the rows of tbl_PartyPermission, one per
// allowed key, rewritten whole at each save.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPartyRolePermission {

struct OfferedKey {
    QString key;
    QString name;
    bool allowed = false;
};

// The catalogue's portal keys by key, each marked when the role of the tenant allows it.
// False with `error` when they cannot be read.
bool LoadRoleKeys(int partyRoleId, QList<OfferedKey>* keys, QString* error);

// Replaces the role's rows with `keys` (portal keys only, trimmed) and an audit row, in one
// transaction; `saved` is the number of keys the role now allows. The role must be an
// active role of the tenant ("Select a role"); "Access Denied" without PARTYPERMISSION_MANAGE.
bool SavePermissions(int partyRoleId, const QStringList& keys, int* saved, QString* message);

} // namespace mdlPartyRolePermission
