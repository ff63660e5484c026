/*
 * Reads, checks and writes the rows of tbl_NotificationAction for the system administrator's
 * register. Both loaders share one SELECT and one row mapper, so a column added to the entry has
 * to be added in both places. Saving runs in a fixed order: scope check, duplicate key check, then
 * insert or update. The loaders and the key check show no messages, while saving and deleting
 * report their own refusals and errors.
 */
#include "mdlNotificationAction.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlPermission.h"

namespace mdlNotificationAction {

namespace {

using mdlPermission::Right;

const QString kActionGone = QStringLiteral("The action no longer exists.");

// The LEFT JOIN keeps actions that have no module, with an empty module name. The trailing space
// matters, because the callers append WHERE or ORDER BY directly.
const QString kSelectNotificationAction = QStringLiteral(
    "SELECT a.ActionID, a.ModuleID, m.ModuleName, a.ActionKey, a.ActionName, a.IsActive "
    "FROM tbl_NotificationAction a LEFT JOIN tbl_SystemModule m ON m.ModuleID = a.ModuleID ");

NotificationActionEntry NotificationActionOf(const db::Recordset& rs)
{
    // The values fill NotificationActionEntry by position, so their order must follow the order of
    // its fields. An IsActive of NULL or anything but 1 loads as inactive.
    return {rs.Int(QStringLiteral("ActionID")),    rs.Int(QStringLiteral("ModuleID")),
            rs.Text(QStringLiteral("ModuleName")), rs.Text(QStringLiteral("ActionKey")),
            rs.Text(QStringLiteral("ActionName")), rs.Int(QStringLiteral("IsActive")) == 1};
}

bool WriteNotificationAction(const NotificationActionEntry& e, QString* error)
{
    // These four values fit both statements in the same order; the update adds the id last for its
    // WHERE. A module id of 0 is written as NULL.
    QVariantList params{e.moduleId > 0 ? QVariant(e.moduleId) : QVariant(), e.key, e.name, e.active ? 1 : 0};
    if (e.id == 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_NotificationAction (ModuleID, ActionKey, ActionName, "
                                            "IsActive) VALUES (?, ?, ?, ?)"),
                             params, error);
    params << e.id;
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_NotificationAction SET ModuleID = ?, ActionKey = ?, ActionName = ?, "
                                      "IsActive = ? WHERE ActionID = ?"),
                       params, error, &changed))
        return false;
    // An update that matches no row is not an SQL error, so the count of changed rows is what
    // reveals an entry deleted in the meantime.
    if (changed == 0)
        *error = kActionGone;
    return changed > 0;
}

} // namespace

mdlComboData::Source SystemModuleSource()
{
    return {QStringLiteral("tbl_SystemModule"), QStringLiteral("ModuleID"), QStringLiteral("ModuleName"),
            {{QStringLiteral("IsActive"), 1}}};
}

bool LoadNotificationActions(const QString& searchText, QList<NotificationActionEntry>* entries, QString* error)
{
    entries->clear();
    // Outside the administrator's scope the result is a success with an empty list, so the caller
    // has no error to show.
    if (!mdlPermission::IsSuperScope())
        return true;
    QString sql = kSelectNotificationAction;
    QVariantList params;
    if (!searchText.isEmpty()) {
        // The search pattern is bound twice, once for each placeholder. In the SQL the escape
        // character is a single backslash.
        sql += QStringLiteral("WHERE a.ActionKey LIKE ? ESCAPE '\\' OR a.ActionName LIKE ? ESCAPE '\\' ");
        const QString pattern = db::ContainsPattern(searchText);
        params << pattern << pattern;
    }
    // PostgreSQL by itself sorts NULLs last in ascending order, so NULLS FIRST is spelled out.
    // ActionID settles ties between equal keys.
    auto rs = gConn.Query(sql + QStringLiteral("ORDER BY a.ActionKey NULLS FIRST, a.ActionID"), params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        entries->append(NotificationActionOf(*rs));
    return true;
}

std::optional<NotificationActionEntry> LoadNotificationActionByID(int actionId)
{
    // Wrong scope, a failed read and an unknown id all give the same empty result, without a
    // message.
    if (!mdlPermission::IsSuperScope())
        return std::nullopt;
    const auto rs = gConn.Query(kSelectNotificationAction + QStringLiteral("WHERE a.ActionID = ?"), {actionId});
    if (!rs || rs->Eof())
        return std::nullopt;
    return NotificationActionOf(*rs);
}

bool NotificationActionKeyExists(const QString& actionKey, int excludeActionId, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ActionID FROM tbl_NotificationAction WHERE ActionKey = ? "
                                               "AND ActionID <> ? LIMIT 1"),
                                {actionKey, excludeActionId}, error);
    // False means either that the key is free or that the read failed, so a caller has to look at
    // the error before relying on it.
    return rs && !rs->Eof();
}

bool SaveNotificationAction(const NotificationActionEntry& entry)
{
    if (!mdlPermission::CheckSuperScope(entry.id == 0 ? Right::Add : Right::Edit))
        return false;
    QString error;
    if (NotificationActionKeyExists(entry.key, entry.id, &error)) {
        MsgBox(QStringLiteral("Action Key already exists"));
        return false;
    }
    // An error left by the key check stops the save here before anything is written, and it is
    // shown in the same way as a failed write.
    if (!error.isEmpty() || !WriteNotificationAction(entry, &error)) {
        MsgBox(QStringLiteral("SaveNotificationAction Error: ") + error);
        return false;
    }
    return true;
}

bool DeleteNotificationAction(int actionId)
{
    if (!mdlPermission::CheckSuperScope(Right::Delete))
        return false;
    if (MsgBox(QStringLiteral("Delete Notification Action?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    QString error;
    int deleted = 0;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_NotificationAction WHERE ActionID = ?"), {actionId}, &error,
                       &deleted)
        || deleted == 0) {
        // With no error text the statement ran but deleted nothing, so the entry was already gone.
        MsgBox(QStringLiteral("DeleteNotificationAction Error: ") + (error.isEmpty() ? kActionGone : error));
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlNotificationAction
