#include "mdlPermission.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPermission {

namespace {

// The cache answers only for the tenant and role it was loaded for; anything else
// reads the database, so a stale cache can never speak for another login.
struct CacheState {
    bool loaded = false;
    int tenantId = 0;
    int roleId = 0;
};

CacheState& Cache()
{
    static CacheState state;
    return state;
}

bool IsSuper()
{
    return gLoginScope == QLatin1StringView("SUPER");
}

// The first matching row's IsAllowed decides; no row, NULL or an error refuse.
bool FirstRowAllows(const QString& sql, const QVariantList& params)
{
    const auto rs = gConn.Query(sql, params);
    return rs && !rs->Eof() && rs->Int(QStringLiteral("IsAllowed")) == 1;
}

bool RoleAllows(int roleId, const QString& actionKey)
{
    return FirstRowAllows(QStringLiteral("SELECT IsAllowed FROM tbl_ActionPermission "
                                         "WHERE TenantID = ? AND RoleID = ? AND ActionKey = ? "
                                         "ORDER BY ActionPermissionID LIMIT 1"),
                          {gTenantID, roleId, actionKey});
}

bool PartyAllows(const QString& actionKey)
{
    const auto entry = gPermissions.constFind(actionKey);
    if (entry != gPermissions.constEnd())
        return entry.value();
    return FirstRowAllows(QStringLiteral("SELECT IsAllowed FROM tbl_PartyPermission "
                                         "WHERE TenantID = ? AND PartyRoleID = ? AND ActionKey = ? "
                                         "ORDER BY PermissionID LIMIT 1"),
                          {gTenantID, gPartyRoleID, actionKey});
}

} // namespace

bool IsActionAllowed(const QString& actionKey, int roleId)
{
    if (IsSuper())
        return true;
    if (gLoginScope == QLatin1StringView("PARTY"))
        return PartyAllows(actionKey);
    const int role = roleId == 0 ? gRoleID : roleId;
    const CacheState& cache = Cache();
    if (cache.loaded && role == gRoleID && cache.roleId == gRoleID && cache.tenantId == gTenantID)
        return gActionPermissions.contains(actionKey.toUpper());
    return RoleAllows(role, actionKey);
}

void LoadActionPermissions(int roleId)
{
    gActionPermissions.clear();
    Cache() = {true, gTenantID, roleId};
    if (roleId <= 0)
        return;
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_ActionPermission "
                                         "WHERE TenantID = ? AND RoleID = ? AND IsAllowed = 1"),
                          {gTenantID, roleId});
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey"));
        if (!key.isEmpty())
            gActionPermissions.insert(key.toUpper(), true);
    }
}

void ClearActionPermissions()
{
    gActionPermissions.clear();
    Cache() = {};
}

void LoadRolePermissions(int roleId)
{
    gPermissions.clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ModuleName, CanView, CanAdd, CanEdit, CanDelete FROM tbl_Permission "
                                         "WHERE RoleID = ? AND TenantID = ? ORDER BY PermissionID"),
                          {roleId, gTenantID}, &error);
    if (!rs) {
        MsgBox(error);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // A row without a module name has no keys to give.
        const QString module = rs->Text(QStringLiteral("ModuleName"));
        if (module.isEmpty())
            continue;
        gPermissions.insert(module + QStringLiteral("_VIEW"), rs->Bool(QStringLiteral("CanView")));
        gPermissions.insert(module + QStringLiteral("_ADD"), rs->Bool(QStringLiteral("CanAdd")));
        gPermissions.insert(module + QStringLiteral("_EDIT"), rs->Bool(QStringLiteral("CanEdit")));
        gPermissions.insert(module + QStringLiteral("_DELETE"), rs->Bool(QStringLiteral("CanDelete")));
    }
}

bool HasActionPermission(const QString& actionKey)
{
    return IsSuper() || RoleAllows(gRoleID, actionKey);
}

void GrantAllPermissionsToRole(int tenantId, int roleId)
{
    QString error;
    db::Transaction tx(gConn);
    const bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE RoleID = ? AND TenantID = ?"),
                         {roleId, tenantId}, &error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                        "SELECT ?, ?, ActionKey, 1 FROM tbl_ActionKey WHERE IsActive = 1"),
                         {tenantId, roleId}, &error)
        && tx.Commit();
    if (!ok)
        MsgBox(QStringLiteral("GrantAllPermissionsToRole Error : ") + (error.isEmpty() ? gConn.LastError() : error));
}

} // namespace mdlPermission
