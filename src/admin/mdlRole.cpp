#include "mdlRole.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlRole {

QList<Role> ListRoles()
{
    QList<Role> roles;
    auto rs = gConn.Query(QStringLiteral("SELECT RoleID, RoleName FROM tbl_Role WHERE TenantID = ?"), {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles.append({rs->Int(QStringLiteral("RoleID")), rs->Text(QStringLiteral("RoleName"))});
    return roles;
}

mdlComboData::Source RoleComboSource()
{
    return {QStringLiteral("tbl_Role"), QStringLiteral("RoleID"), QStringLiteral("RoleName"),
            {{QStringLiteral("TenantID"), gTenantID}}};
}

bool RoleExists(const QString& name)
{
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT RoleID FROM tbl_Role WHERE RoleName = ? AND TenantID = ?"),
                                {name, gTenantID}, &error);
    if (!rs) {
        MsgBox(error);
        return false;
    }
    return !rs->Eof();
}

bool SaveRole(const QString& name)
{
    if (!mdlPermission::CheckAction(QStringLiteral("ROLE_ADD")))
        return false;
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Enter Role Name"));
        return false;
    }
    if (RoleExists(name)) {
        MsgBox(QStringLiteral("Role already exists"));
        return false;
    }
    QString error;
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)"), {gTenantID, name},
                       &error)) {
        MsgBox(error);
        return false;
    }
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Role"), QStringLiteral("INSERT"), 0, 0,
                               QStringLiteral("Role created | Name: ") + name + QStringLiteral(" | By: ") + gUsername);
    MsgBox(QStringLiteral("Role saved"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

bool DeleteRole(int roleId)
{
    if (!mdlPermission::CheckAction(QStringLiteral("ROLE_DELETE")))
        return false;
    QString error;
    const auto held = gConn.Query(QStringLiteral("SELECT UserID FROM tbl_User WHERE RoleID = ? AND TenantID = ? LIMIT 1"),
                                  {roleId, gTenantID}, &error);
    if (held && !held->Eof()) {
        MsgBox(QStringLiteral("Role is assigned to users. Cannot delete."), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    int deleted = 0;
    if (!held
        || !gConn.Execute(QStringLiteral("DELETE FROM tbl_Role WHERE RoleID = ? AND TenantID = ?"), {roleId, gTenantID},
                          &error, &deleted)) {
        MsgBox(QStringLiteral("DeleteRole Error: ") + error);
        return false;
    }
    // A role of another tenant counts as none chosen.
    if (deleted == 0) {
        MsgBox(QStringLiteral("Select role to delete"));
        return false;
    }
    MsgBox(QStringLiteral("Role deleted"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

} // namespace mdlRole
