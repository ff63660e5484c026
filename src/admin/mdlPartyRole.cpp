/*
 * Lists the party roles of the current tenant and inserts or overwrites one. Both lists come from
 * ReadRoles and differ only in an extra condition, so they share order, columns and the count of
 * logins. SaveRole reports through its message and result and opens no box itself.
 */
#include "mdlPartyRole.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlPartyRole {

namespace {

// The condition is pasted into the SQL, so it must start with " AND " and contain no marks,
// because only the tenant is bound. Roles of equal name are ordered by id, which keeps their order
// steady between reads.
QList<PartyRole> ReadRoles(const QString& where)
{
    QList<PartyRole> roles;
    auto rs = gConn.Query(QStringLiteral("SELECT r.PartyRoleID, r.RoleName, r.IsDefault, r.IsActive, "
                                         "(SELECT COUNT(*) FROM tbl_PartyUser pu WHERE pu.TenantID = r.TenantID "
                                         "AND pu.PartyRoleID = r.PartyRoleID) AS Users "
                                         "FROM tbl_PartyRole r WHERE r.TenantID = ?")
                              + where + QStringLiteral(" ORDER BY r.RoleName, r.PartyRoleID"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles.append({rs->Int(QStringLiteral("PartyRoleID")), rs->Text(QStringLiteral("RoleName")),
                      rs->Int(QStringLiteral("IsDefault")) == 1, rs->Int(QStringLiteral("IsActive")) == 1,
                      rs->Int(QStringLiteral("Users"))});
    return roles;
}

} // namespace

QList<PartyRole> ListRoles()
{
    return ReadRoles({});
}

QList<PartyRole> ActiveRoles()
{
    return ReadRoles(QStringLiteral(" AND r.IsActive = 1"));
}

bool SaveRole(int id, const QString& name, bool isDefault, bool active, QString* message)
{
    message->clear();
    // Trimmed for the test only, so a name of spaces is refused but the name is stored with any
    // spaces around it.
    if (name.trimmed().isEmpty()) {
        *message = QStringLiteral("Enter role name");
        return false;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PARTYROLE_MANAGE"))) {
        *message = mdlPermission::DeniedRight(QStringLiteral("PARTYROLE_MANAGE"));
        return false;
    }
    const int defaultFlag = isDefault ? 1 : 0;
    const int activeFlag = active ? 1 : 0;
    // The insert takes the tenant from the session; the update below uses it as a condition
    // instead, so a role never moves between tenants.
    if (id == 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_PartyRole (TenantID, RoleName, IsDefault, IsActive) "
                                            "VALUES (?, ?, ?, ?)"),
                             {gTenantID, name, defaultFlag, activeFlag}, message);
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PartyRole SET RoleName = ?, IsDefault = ?, IsActive = ? "
                                      "WHERE PartyRoleID = ? AND TenantID = ?"),
                       {name, defaultFlag, activeFlag, id, gTenantID}, message, &changed))
        return false;
    // The statement succeeded but matched nothing: the id is gone or belongs to another tenant.
    // The message is set here because the database reported no error.
    if (changed == 0)
        *message = QStringLiteral("Party role not found");
    return changed > 0;
}

} // namespace mdlPartyRole
