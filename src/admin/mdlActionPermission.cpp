/*
 * Reads and rewrites the action rights of one role in the current tenant. The load starts from the
 * active keys of the catalogue and looks up the role's right for each, so a key without a stored
 * row is still listed. The save checks the edit right, replaces the rows chunk by chunk inside one
 * transaction, and only after the commit refills the permission cache.
 */
#include "mdlActionPermission.h"
#include "mdlRoleRights.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlActionPermission {

namespace {

// Keys per pair of statements: 250 rights go as 100, 100 and 50. The insert binds four values per
// key, so a full chunk binds 400.
constexpr int kChunk = 100;

// Replaces the role's rows of one chunk of keys: the old rows go, one row per key comes.
bool WriteChunk(int roleId, const QList<ActionRight>& chunk, QString* error)
{
    // For two keys the marks become "?, ?" and the rows "(?, ?, ?, ?), (?, ?, ?, ?)". The chunk
    // must hold at least one key, or both statements would end in an empty list.
    QStringList marks;
    QStringList rows;
    QVariantList keys{gTenantID, roleId};
    QVariantList values;
    for (const ActionRight& r : chunk) {
        marks << QStringLiteral("?");
        rows << QStringLiteral("(?, ?, ?, ?)");
        keys << r.actionKey;
        values << gTenantID << roleId << r.actionKey << (r.allowed ? 1 : 0);
    }
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                                        "AND ActionKey IN (%1)")
                             .arg(marks.join(QStringLiteral(", "))),
                         keys, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                        "VALUES %1")
                             .arg(rows.join(QStringLiteral(", "))),
                         values, error);
}

} // namespace

QList<ActionRight> LoadActionPermissionList(int roleId, int moduleId)
{
    QString sql = QStringLiteral(
        "SELECT a.ActionID, m.ModuleName, a.ActionKey, a.ActionName, "
        "(SELECT p.IsAllowed FROM tbl_ActionPermission p WHERE p.ActionKey = a.ActionKey "
        "AND p.TenantID = ? AND p.RoleID = ? ORDER BY p.ActionPermissionID LIMIT 1) AS IsAllowed "
        "FROM tbl_ActionKey a LEFT JOIN tbl_SystemModule m ON m.ModuleKey = a.ModuleKey WHERE a.IsActive = 1 ");
    // Bound in the order of the marks in the text: tenant and role sit in the subquery, so the
    // module id has to come last.
    QVariantList params{gTenantID, roleId};
    if (moduleId > 0) {
        sql += QStringLiteral("AND m.ModuleID = ? ");
        params << moduleId;
    }
    QString error;
    auto rs = gConn.Query(sql + QStringLiteral("ORDER BY COALESCE(m.ModuleName, ''), a.ActionKey"), params, &error);
    QList<ActionRight> rights;
    if (!rs) {
        MsgBox(QStringLiteral("LoadActionPermissionList Error: ") + error);
        return rights;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rights.append({rs->Int(QStringLiteral("ActionID")), rs->Text(QStringLiteral("ModuleName")),
                       rs->Text(QStringLiteral("ActionKey")), rs->Text(QStringLiteral("ActionName")),
                       rs->Int(QStringLiteral("IsAllowed")) == 1});
    return rights;
}

bool SaveActionPermissions(int roleId, const QList<ActionRight>& rights)
{
    if (!mdlPermission::CheckAction(mdlRoleRights::kEditRightsKey))
        return false;
    if (rights.isEmpty())
        return true;
    QString error;
    db::Transaction tx(gConn);
    bool ok = tx.Active();
    for (qsizetype i = 0; ok && i < rights.size(); i += kChunk)
        ok = WriteChunk(roleId, rights.mid(i, kChunk), &error);
    // Rolled back before the box opens, so the transaction is not held while the user reads. The
    // error text is empty when no statement failed but the begin or the commit did; the
    // connection's last error is shown then.
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        MsgBox(QStringLiteral("SaveActionPermissions Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    // The cache belongs to the signed-in role, hence gRoleID and not the role just edited.
    mdlPermission::ClearActionPermissions();
    mdlPermission::LoadActionPermissions(gRoleID);
    return true;
}

} // namespace mdlActionPermission
