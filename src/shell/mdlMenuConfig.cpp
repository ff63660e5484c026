/*
 * Reads and saves one user's choice of toolbar buttons and visible menu entries, over the defaults
 * in tbl_SystemMenu. Both choices share the rows of tbl_UserMenuConfig, where a row holds a key's
 * menu flag, toolbar flag and toolbar position, so a change to one must leave the other's columns
 * alone. A save clears its own half and then sets it key by key; a reset only clears. Each save or
 * reset is one transaction, so a failure keeps the former choice.
 */
#include "mdlMenuConfig.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QSet>
#include <functional>

namespace mdlMenuConfig {

namespace {

// The two marks take CurrentUser() in its order: values of a SET clause go before that pair,
// values of a condition added behind go after it.
const QString kOwnRows = QStringLiteral(" WHERE TenantID = ? AND UserID = ?");

QVariantList CurrentUser()
{
    return {gTenantID, gUserID};
}

bool Exec(const QString& sql, const QVariantList& params, QString* error, int* rowsAffected = nullptr)
{
    return gConn.Execute(sql, params, error, rowsAffected);
}

// `steps` must fill `error` itself before returning false, as only a failed start or commit is
// told here; `error` must not be null.
bool Atomically(QString* error, const std::function<bool()>& steps)
{
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return false;
    }
    if (!steps())
        return false; // rolled back
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return false;
    }
    return true;
}

// Keys are unique within a list, whatever their letter case; rows without a key all stay.
bool IsNewKey(QSet<QString>* seen, const QString& key)
{
    if (key.isEmpty())
        return true;
    const QString upper = key.toUpper();
    if (seen->contains(upper))
        return false;
    seen->insert(upper);
    return true;
}

// `sql` has to give MenuKey, MenuCaption and Image. Its ORDER BY also decides which row of a
// repeated key stays, as the first one wins.
bool ReadToolbarEntries(const QString& sql, const QVariantList& params, QList<ToolbarEntry>* entries, QString* error)
{
    entries->clear();
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    QSet<QString> keys;
    for (; !rs->Eof(); rs->MoveNext()) {
        const ToolbarEntry entry{rs->Text(QStringLiteral("MenuKey")), rs->Text(QStringLiteral("MenuCaption")),
                                 rs->Int(QStringLiteral("Image"), 1)};
        if (IsNewKey(&keys, entry.key))
            entries->append(entry);
    }
    return true;
}

// The toolbar leaves the user's rows; a row that also hides a menu entry stays for that.
bool ClearToolbar(QString* error)
{
    // The delete has to come first: after the update no row has ShowInToolbar = 1 and it would
    // find nothing. A row with menu 1, toolbar 1 is deleted; one with menu 0, toolbar 1, order 3
    // stays as 0, 0, 0.
    return Exec(QStringLiteral("DELETE FROM tbl_UserMenuConfig") + kOwnRows
                    + QStringLiteral(" AND ShowInToolbar = 1 AND COALESCE(ShowInMenu, 1) = 1"),
                CurrentUser(), error)
        && Exec(QStringLiteral("UPDATE tbl_UserMenuConfig SET ShowInToolbar = 0, ToolbarOrder = 0") + kOwnRows
                    + QStringLiteral(" AND ShowInToolbar = 1"),
                CurrentUser(), error);
}

// The flags of a row that SetOrAdd inserts; an update uses only `assignments`, so the other half
// of an existing row is kept.
struct NewRow {
    int showInMenu;
    int showInToolbar;
    int toolbarOrder;
};

// Sets `assignments` on the user's rows of the key, or adds the row when there is none.
bool SetOrAdd(const QString& key, const QString& assignments, const QVariantList& values, const NewRow& row,
              QString* error)
{
    int updated = 0;
    if (!Exec(QStringLiteral("UPDATE tbl_UserMenuConfig SET ") + assignments + kOwnRows
                  + QStringLiteral(" AND MenuKey = ?"),
              values + CurrentUser() + QVariantList{key}, error, &updated))
        return false;
    return updated > 0
        || Exec(QStringLiteral("INSERT INTO tbl_UserMenuConfig (TenantID, UserID, MenuKey, ShowInMenu, "
                               "ShowInToolbar, ToolbarOrder) VALUES (?, ?, ?, ?, ?, ?)"),
                CurrentUser() + QVariantList{key, row.showInMenu, row.showInToolbar, row.toolbarOrder}, error);
}

// The menu leaves the user's rows; a toolbar row stays for the toolbar.
bool ClearMenu(QString* error)
{
    // A toolbar row keeps its old ShowInMenu here; it is for the callers to set that flag
    // afterwards.
    return Exec(QStringLiteral("DELETE FROM tbl_UserMenuConfig") + kOwnRows
                    + QStringLiteral(" AND COALESCE(ShowInToolbar, 0) = 0"),
                CurrentUser(), error);
}

} // namespace

bool AvailableEntries(QList<ToolbarEntry>* entries, QString* error)
{
    return ReadToolbarEntries(
        QStringLiteral("SELECT MenuKey, MenuCaption, COALESCE(ToolbarIcon, 1) AS Image FROM tbl_SystemMenu "
                       "WHERE FormName IS NOT NULL AND FormName <> '' AND COALESCE(IsActive, 1) = 1 "
                       "ORDER BY CASE WHEN MenuCaption IS NULL THEN 0 ELSE 1 END, MenuCaption, MenuID"),
        {}, entries, error);
}

bool ToolbarEntries(QList<ToolbarEntry>* entries, QString* error)
{
    const auto count = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_UserMenuConfig") + kOwnRows
                                       + QStringLiteral(" AND ShowInToolbar = 1"),
                                   CurrentUser(), error);
    if (!count)
        return false;
    if (!count->Eof() && count->Value(0).toInt() > 0) {
        // No order at all sorts first, as the main frame's toolbar does.
        const QString order = QStringLiteral("COALESCE(UMC.ToolbarOrder, SM.ToolbarOrder)");
        return ReadToolbarEntries(
            QStringLiteral("SELECT SM.MenuKey, SM.MenuCaption, COALESCE(SM.ToolbarIcon, 1) AS Image "
                           "FROM tbl_UserMenuConfig UMC INNER JOIN tbl_SystemMenu SM ON SM.MenuKey = UMC.MenuKey "
                           "WHERE UMC.TenantID = ? AND UMC.UserID = ? AND UMC.ShowInToolbar = 1 ORDER BY CASE WHEN ")
                + order + QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + order + QStringLiteral(", UMC.ConfigID"),
            CurrentUser(), entries, error);
    }
    // Without a ToolbarOrder the MenuOrder serves, then 99: a row with null and 5 sorts at 5, one
    // with two nulls at 99.
    return ReadToolbarEntries(
        QStringLiteral("SELECT MenuKey, MenuCaption, COALESCE(ToolbarIcon, 1) AS Image FROM tbl_SystemMenu "
                       "WHERE ShowInToolbar = 1 AND COALESCE(IsActive, 1) = 1 "
                       "ORDER BY COALESCE(ToolbarOrder, MenuOrder, 99), MenuID"),
        {}, entries, error);
}

// An empty list leaves the user no buttons of their own, so ToolbarEntries gives the catalogue's
// again, as after ResetToolbar.
bool SaveToolbar(const QStringList& keys, QString* error)
{
    return Atomically(error, [&] {
        if (!ClearToolbar(error))
            return false;
        for (int i = 0; i < keys.size(); ++i) {
            // Empty keys use up a position: PARTY, empty, RECEIPT gives 1 and 3, which still sort
            // rightly. A key given twice updates its row the second time and ends at the later
            // position.
            const int position = i + 1;
            if (!keys[i].isEmpty()
                && !SetOrAdd(keys[i], QStringLiteral("ShowInToolbar = 1, ToolbarOrder = ?"), {position},
                             {1, 1, position}, error))
                return false;
        }
        return true;
    });
}

bool ResetToolbar(QString* error)
{
    return Atomically(error, [error] { return ClearToolbar(error); });
}

bool MenuEntries(QList<MenuEntry>* entries, QString* error)
{
    // Rows without a parent come first, their P.MenuOrder being null; the others follow by their
    // parent's order, then their own.
    entries->clear();
    // One flag per key: the entry is visible when any of the user's rows shows it, as in the tree.
    auto rs = gConn.Query(
        QStringLiteral("SELECT SM.MenuKey, SM.MenuCaption, SM.FormName, P.MenuCaption AS ParentCaption, "
                       "COALESCE(UMC.ShowInMenu, 1) AS Visible FROM tbl_SystemMenu SM "
                       "LEFT JOIN tbl_SystemMenu P ON P.MenuID = SM.ParentMenuID "
                       "LEFT JOIN (SELECT MenuKey, MAX(COALESCE(ShowInMenu, 1)) AS ShowInMenu "
                       "FROM tbl_UserMenuConfig WHERE TenantID = ? AND UserID = ? GROUP BY MenuKey) UMC "
                       "ON UMC.MenuKey = SM.MenuKey WHERE SM.IsActive = 1 "
                       "ORDER BY CASE WHEN P.MenuOrder IS NULL THEN 0 ELSE 1 END, P.MenuOrder, "
                       "CASE WHEN SM.MenuOrder IS NULL THEN 0 ELSE 1 END, SM.MenuOrder, SM.MenuID"),
        CurrentUser(), error);
    if (!rs)
        return false;
    QSet<QString> keys;
    for (; !rs->Eof(); rs->MoveNext()) {
        const MenuEntry entry{rs->Text(QStringLiteral("MenuKey")), rs->Text(QStringLiteral("MenuCaption")),
                              rs->Text(QStringLiteral("FormName")),
                              !rs->Text(QStringLiteral("ParentCaption")).isEmpty(),
                              rs->Int(QStringLiteral("Visible"), 1) == 1};
        if (IsNewKey(&keys, entry.key))
            entries->append(entry);
    }
    return true;
}

bool SaveMenuLayout(const QList<MenuEntry>& entries, QString* error)
{
    return Atomically(error, [&] {
        if (!ClearMenu(error))
            return false;
        for (const MenuEntry& entry : entries) {
            // A button at position 3 whose entry is now hidden goes from menu 1, toolbar 1, order
            // 3 to 0, 1, 3.
            const int shown = entry.visible ? 1 : 0;
            // A row without a key would never match a menu row.
            if (!entry.key.isEmpty()
                && !SetOrAdd(entry.key, QStringLiteral("ShowInMenu = ?"), {shown}, {shown, 0, 0}, error))
                return false;
        }
        return true;
    });
}

bool ResetMenuLayout(QString* error)
{
    return Atomically(error, [error] {
        // The rows left after the delete are toolbar rows, whose entries may still be hidden;
        // without the update they would stay so.
        return ClearMenu(error)
            && Exec(QStringLiteral("UPDATE tbl_UserMenuConfig SET ShowInMenu = 1") + kOwnRows, CurrentUser(), error);
    });
}

} // namespace mdlMenuConfig
