/*
 * Writes and reads the audit trail that belongs to the installation rather than to one tenant.
 * Writing takes the actor from the session globals and lets the database resolve the actor's id
 * within the INSERT itself. Reading is open to the super scope only, and joins each row back to
 * the table its actor type points to, so both halves depend on the same 'SUPER' marker.
 */
#include "mdlSystemAuditLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlSystemAuditLog {

namespace {

// One statement: the system administrator is named by its own row, a tenant's user by its id.
const QString kInsertSql = QStringLiteral(
    "INSERT INTO tbl_SystemAuditLog (ActionType, TargetType, TargetID, TargetName, ActorUserID, ActorType, "
    "Description, AffectedRows) SELECT ?, ?, ?, ?, CASE WHEN ? = 'SUPER' THEN (SELECT MIN(AdminID) FROM tbl_SuperAdmin "
    "WHERE Username = ?) ELSE ? END, ?, ?, ?");

} // namespace

void WriteSystemAuditLog(const QString& actionType, const QString& targetType, int targetId, const QString& targetName,
                         const QString& description, int affectedRows)
{
    const QString scope = gLoginScope.isEmpty() ? QStringLiteral("UNKNOWN") : gLoginScope;
    // The values follow the placeholders of kInsertSql, so the order matters. The scope is bound
    // twice: first to choose the actor's id, by gUsername for SUPER and gUserID otherwise, then as
    // the stored ActorType.
    const QVariantList params{actionType, targetType, targetId,    targetName,  scope,
                              gUsername,  gUserID,    scope,       description, affectedRows};
    ExecuteIsolated(kInsertSql, params);
}

// The upper bound is the day after `to`, exclusive, so entries made late on the last day are still
// found: the 1st to the 3rd reads from the 1st up to, but not including, the 4th.
bool LoadSystemAuditLog(const QDate& from, const QDate& to, QList<SystemAuditRow>* rows, QString* error)
{
    // Emptied before the permission check, so a refused or failed call leaves no old rows with the
    // caller.
    rows->clear();
    if (!mdlPermission::IsSuperScope()) {
        *error = mdlPermission::DeniedSuperScope();
        return false;
    }
    // Whole days; the actor is named from the table of its scope.
    auto rs = gConn.Query(
        QStringLiteral("SELECT l.LogDate, l.ActionType, l.TargetType, l.TargetName, l.ActorType, l.Description, "
                       "l.AffectedRows, CASE WHEN l.ActorType = 'SUPER' THEN a.Username ELSE u.Username END AS Actor "
                       "FROM tbl_SystemAuditLog l "
                       "LEFT JOIN tbl_SuperAdmin a ON l.ActorType = 'SUPER' AND a.AdminID = l.ActorUserID "
                       "LEFT JOIN tbl_User u ON l.ActorType <> 'SUPER' AND u.UserID = l.ActorUserID "
                       "WHERE l.LogDate >= ? AND l.LogDate < ? ORDER BY l.LogID DESC LIMIT %1")
            .arg(kSystemAuditListLimit),
        {db::DateText(from), db::DateText(to.addDays(1))}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Empty when the join finds no such account; the row then shows the scope alone, otherwise
        // for example "anna (SUPER)".
        const QString actor = rs->Text(QStringLiteral("Actor"));
        const QString scope = rs->Text(QStringLiteral("ActorType"));
        rows->append({.logDate = rs->Text(QStringLiteral("LogDate")).left(19),
                      .action = rs->Text(QStringLiteral("ActionType")),
                      .target = QStringList{rs->Text(QStringLiteral("TargetType")), rs->Text(QStringLiteral("TargetName"))}
                                    .join(u' ')
                                    .trimmed(),
                      .actor = actor.isEmpty() ? scope : QStringLiteral("%1 (%2)").arg(actor, scope),
                      .description = rs->Text(QStringLiteral("Description")),
                      .affectedRows = rs->Int(QStringLiteral("AffectedRows"))});
    }
    return true;
}

} // namespace mdlSystemAuditLog
