/*
 * Reads, saves and deletes the action keys in tbl_ActionKey, each tied to a module. Both loaders
 * share one SELECT and turn rows into entries through EntryOf, while SaveActionKey checks for
 * duplicates before Write inserts or updates. Access is limited to the super scope: the loaders
 * quietly return nothing without it, and the two changing functions go through CheckSuperScope
 * with the right they need.
 */
#include "mdlActionKey.h"
#include "core/base/MsgBox.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlPermission.h"

namespace mdlActionKey {

namespace {

using mdlPermission::Right;

// A row without a ModuleID gets it from the module with the same ModuleKey. The left join keeps
// keys whose module is not found, and the closing space lets WHERE or ORDER BY be appended
// directly.
const QString kSelect = QStringLiteral(
    "SELECT a.ActionID, COALESCE(a.ModuleID, m.ModuleID) AS ModuleRef, m.ModuleName, a.ActionKey, a.ActionName, "
    "a.ActionDescription, a.IsActive FROM tbl_ActionKey a LEFT JOIN tbl_SystemModule m ON m.ModuleKey = a.ModuleKey ");

// Expects the recordset to stand on a row; the callers test Eof first. Values go in by position,
// so their order must follow the fields of ActionKeyEntry.
ActionKeyEntry EntryOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("ActionID")),       rs.Int(QStringLiteral("ModuleRef")),
            rs.Text(QStringLiteral("ModuleName")),    rs.Text(QStringLiteral("ActionKey")),
            rs.Text(QStringLiteral("ActionName")),    rs.Text(QStringLiteral("ActionDescription")),
            rs.Int(QStringLiteral("IsActive")) == 1};
}

bool Write(const ActionKeyEntry& e, QString* error)
{
    // The module id is bound twice, once for the ModuleID column and once for the subquery that
    // fetches the matching ModuleKey, so the two columns are written in step. The update adds the
    // entry's id as the seventh value, for its WHERE.
    QVariantList params{e.moduleId, e.moduleId, e.key, e.name, e.description, e.active ? 1 : 0};
    if (e.id == 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionKey (ModuleID, ModuleKey, ActionKey, ActionName, "
                                            "ActionDescription, IsActive) VALUES (?, (SELECT ModuleKey FROM "
                                            "tbl_SystemModule WHERE ModuleID = ?), ?, ?, ?, ?)"),
                             params, error);
    params << e.id;
    return gConn.Execute(QStringLiteral("UPDATE tbl_ActionKey SET ModuleID = ?, ModuleKey = (SELECT ModuleKey FROM "
                                        "tbl_SystemModule WHERE ModuleID = ?), ActionKey = ?, ActionName = ?, "
                                        "ActionDescription = ?, IsActive = ? WHERE ActionID = ?"),
                         params, error);
}

} // namespace

QList<ActionKeyEntry> LoadActionKeys(const QString& searchText)
{
    if (!mdlPermission::IsSuperScope())
        return {};
    QString sql = kSelect;
    QVariantList params;
    if (!searchText.isEmpty()) {
        sql += QStringLiteral("WHERE a.ActionKey LIKE ? ESCAPE '\\' OR a.ActionName LIKE ? ESCAPE '\\' ");
        const QString pattern = db::ContainsPattern(searchText);
        // One pattern for each of the two placeholders, key and name.
        params << pattern << pattern;
    }
    QString error;
    auto rs = gConn.Query(sql + QStringLiteral("ORDER BY a.ActionKey"), params, &error);
    QList<ActionKeyEntry> keys;
    if (!rs) {
        MsgBox(QStringLiteral("LoadActionKeys Error: ") + error);
        return keys;
    }
    for (; !rs->Eof(); rs->MoveNext())
        keys.append(EntryOf(*rs));
    return keys;
}

// An empty result can mean no super scope, a failed query or no such id; no message is shown here
// for any of them.
std::optional<ActionKeyEntry> LoadActionKeyByID(int actionId)
{
    if (!mdlPermission::IsSuperScope())
        return std::nullopt;
    const auto rs = gConn.Query(kSelect + QStringLiteral("WHERE a.ActionID = ?"), {actionId});
    if (!rs || rs->Eof())
        return std::nullopt;
    return EntryOf(*rs);
}

// Looks for the key on any row but the given one, so saving entry 7 under its own key is no
// duplicate. A failed query also returns false, so the caller must look at the error text before
// trusting the answer.
bool ActionKeyExists(const QString& actionKey, int actionId, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ActionID FROM tbl_ActionKey WHERE ActionKey = ? "
                                               "AND ActionID <> ? LIMIT 1"),
                                {actionKey, actionId}, error);
    return rs && !rs->Eof();
}

bool SaveActionKey(const ActionKeyEntry& entry)
{
    if (!mdlPermission::CheckSuperScope(entry.id == 0 ? Right::Add : Right::Edit))
        return false;
    QString error;
    if (ActionKeyExists(entry.key, entry.id, &error)) {
        MsgBox(QStringLiteral("Action Key already exists"));
        return false;
    }
    // An error left by the duplicate check stops here before Write runs; otherwise Write fills the
    // same text if it fails.
    if (!error.isEmpty() || !Write(entry, &error)) {
        MsgBox(QStringLiteral("SaveActionKey Error: ") + error);
        return false;
    }
    return true;
}

// Asks for confirmation itself, so a caller need not. False covers a missing right, a declined
// question and a failed delete alike.
bool DeleteActionKey(int actionId)
{
    if (!mdlPermission::CheckSuperScope(Right::Delete))
        return false;
    if (MsgBox(QStringLiteral("Delete Action Key?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    QString error;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionKey WHERE ActionID = ?"), {actionId}, &error)) {
        MsgBox(QStringLiteral("DeleteActionKey Error: ") + error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlActionKey
