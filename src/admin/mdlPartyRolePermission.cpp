/*
 * Shows which portal keys a party role allows and replaces that set. Loading walks the whole key
 * catalogue and keeps what IsPortalKey accepts; saving applies the same test, so a key that is not
 * a portal key is neither offered nor stored. The delete, the inserts and the audit row share one
 * transaction.
 */
#include "mdlPartyRolePermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlPartyRolePermission {

bool LoadRoleKeys(int partyRoleId, QList<OfferedKey>* keys, QString* error)
{
    keys->clear();
    // MAX folds several rows of one key into one value, so a single allowing row is enough. A key
    // without a row gives NULL and is still listed.
    auto rs = gConn.Query(QStringLiteral("SELECT k.ActionKey, k.ActionName, "
                                         "(SELECT MAX(pp.IsAllowed) FROM tbl_PartyPermission pp WHERE pp.TenantID = ? "
                                         "AND pp.PartyRoleID = ? AND pp.ActionKey = k.ActionKey) AS IsAllowed "
                                         "FROM tbl_ActionKey k ORDER BY k.ActionKey"),
                          {gTenantID, partyRoleId}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey")).trimmed();
        // Rows come sorted by key, so comparing with the last one added is enough to drop a repeat
        // right after it; the first row's name and mark are kept.
        if (mdlPartyAuth::IsPortalKey(key) && (keys->isEmpty() || keys->last().key != key))
            keys->append({key, rs->Text(QStringLiteral("ActionName")), rs->Int(QStringLiteral("IsAllowed")) == 1});
    }
    return true;
}

bool SavePermissions(int partyRoleId, const QStringList& keys, int* saved, QString* message)
{
    message->clear();
    *saved = 0;
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PARTYPERMISSION_MANAGE"))) {
        *message = mdlPermission::DeniedRight(QStringLiteral("PARTYPERMISSION_MANAGE"));
        return false;
    }
    // Reads the name for the audit text and tests the role in one step: it is null when the role
    // is missing, inactive or another tenant's.
    const QVariant roleName = ExecScalar(QStringLiteral("SELECT RoleName FROM tbl_PartyRole WHERE PartyRoleID = ? "
                                                        "AND TenantID = ? AND IsActive = 1"),
                                         {partyRoleId, gTenantID});
    if (roleName.isNull()) {
        *message = QStringLiteral("Select a role");
        return false;
    }
    db::Transaction tx(gConn);
    // All rows go first, so a key left out of the list loses its right. An empty list is valid and
    // leaves the role with no keys.
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PartyPermission WHERE TenantID = ? AND PartyRoleID = ?"),
                       {gTenantID, partyRoleId}, message))
        return false;
    QStringList stored;
    for (const QString& typed : keys) {
        const QString key = typed.trimmed();
        // Skips repeats after trimming: the portal key "X" given as "X" and " X " is inserted once
        // and counted once in the number returned.
        if (!mdlPartyAuth::IsPortalKey(key) || stored.contains(key))
            continue;
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) "
                                          "VALUES (?, ?, ?, 1)"),
                           {gTenantID, partyRoleId, key}, message))
            return false;
        stored << key;
    }
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_PartyPermission"), QStringLiteral("SAVE"), partyRoleId, gUserID,
                               QStringLiteral("Permissions saved for role ") + roleName.toString());
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return false;
    }
    *saved = static_cast<int>(stored.size());
    return true;
}

} // namespace mdlPartyRolePermission
