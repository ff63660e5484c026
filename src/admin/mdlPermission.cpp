#include "mdlPermission.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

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

// The role's stored module rights in the current tenant, in stored order; nothing
// (after the message) when the read failed.
QList<ModuleRight> StoredRights(int roleId)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ModuleName, CanView, CanAdd, CanEdit, CanDelete FROM tbl_Permission "
                                         "WHERE RoleID = ? AND TenantID = ? ORDER BY PermissionID"),
                          {roleId, gTenantID}, &error);
    QList<ModuleRight> rows;
    if (!rs) {
        MsgBox(error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("ModuleName")), rs->Bool(QStringLiteral("CanView")),
                     rs->Bool(QStringLiteral("CanAdd")), rs->Bool(QStringLiteral("CanEdit")),
                     rs->Bool(QStringLiteral("CanDelete"))});
    return rows;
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
    for (const ModuleRight& row : StoredRights(roleId)) {
        // A row without a module name has no keys to give.
        if (row.module.isEmpty())
            continue;
        gPermissions.insert(row.module + QStringLiteral("_VIEW"), row.view);
        gPermissions.insert(row.module + QStringLiteral("_ADD"), row.add);
        gPermissions.insert(row.module + QStringLiteral("_EDIT"), row.edit);
        gPermissions.insert(row.module + QStringLiteral("_DELETE"), row.del);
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

QList<ModuleRight> EmptyPermissionGrid()
{
    // Stored in ModuleName exactly as written, spaces and case included.
    static const char* const modules[] = {
        "Dashboard",     "Party",        "Booking",        "Branch",        "User",
        "Role",          "Airline",      "Airport",        "City",          "FlightSchedule",
        "Account Group", "Account Head", "TrialBalance",   "Reports",       "Settings",
        "Notification Settings",         "Action Permission",               "PaymentMethod",
        "Receipt",       "ReceiptList",  "Payment",
    };
    QList<ModuleRight> grid;
    for (const char* module : modules)
        grid.append({QString::fromLatin1(module)});
    return grid;
}

QList<ModuleRight> LoadPermissionGrid(int roleId)
{
    QList<ModuleRight> grid = EmptyPermissionGrid();
    for (const ModuleRight& stored : StoredRights(roleId)) {
        const QString module = stored.module.trimmed();
        const auto row = std::find_if(grid.begin(), grid.end(), [&module](const ModuleRight& r) {
            return r.module.compare(module, Qt::CaseInsensitive) == 0;
        });
        if (row != grid.end())
            *row = {row->module, stored.view, stored.add, stored.edit, stored.del};
    }
    return grid;
}

bool SaveModulePermissions(int roleId, const QList<ModuleRight>& grid)
{
    if (!CheckAction(kEditRightsKey, Right::Edit))
        return false;
    QString error;
    db::Transaction tx(gConn);
    bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_Permission WHERE RoleID = ? AND TenantID = ?"),
                         {roleId, gTenantID}, &error);
    for (qsizetype i = 0; ok && i < grid.size(); ++i) {
        const ModuleRight& r = grid.at(i);
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, "
                                          "CanEdit, CanDelete) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {gTenantID, roleId, r.module, r.view ? 1 : 0, r.add ? 1 : 0, r.edit ? 1 : 0, r.del ? 1 : 0},
                           &error);
    }
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        MsgBox(error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    if (roleId == gRoleID && gLoginScope == QLatin1StringView("TENANT"))
        LoadRolePermissions(gRoleID);
    MsgBox(QStringLiteral("Permissions saved"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

QString DeniedText(Right right)
{
    switch (right) {
    case Right::Add:
        return QStringLiteral("Add Permission Denied");
    case Right::Edit:
        return QStringLiteral("Edit Permission Denied");
    case Right::Delete:
        break;
    }
    return QStringLiteral("Delete Permission Denied");
}

bool CheckAction(const QString& actionKey, Right right)
{
    if (IsActionAllowed(actionKey))
        return true;
    MsgBox(DeniedText(right));
    return false;
}

bool CheckSuperScope(Right right)
{
    if (IsSuper())
        return true;
    MsgBox(DeniedText(right));
    return false;
}

} // namespace mdlPermission
