#pragma once
// The global menu tree and default toolbar (tbl_SystemMenu): the routine every
// menu seeder adds its entries through, the base tree, and the dashboard, logout
// and party-portal entries. Functions return false when a statement failed (the
// connection counts the error).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlSeedMenus {

struct MenuEntry {
    QString parentKey; // empty: a top-level entry
    QString menuKey;
    QString caption;
    QString formName;
    QString actionKey;
    QString moduleKey;
    int menuOrder = 0;
    QString scope = QStringLiteral("TENANT");
};

// Inserts the entry unless its key exists (an existing entry is never changed).
// Nothing is inserted when the module key names no module; a parent key that
// names no entry makes a top-level entry.
bool AddMenu(const MenuEntry& entry);
// AddMenu for each entry, in order, in one transaction.
bool AddMenus(const QList<MenuEntry>& entries);

// Sets `columns` of the entries found by key: each row is the menu key followed by
// one value per column. Keys without an entry are passed over.
bool SetMenuValues(const QStringList& columns, const QList<QVariantList>& rows);

// Removes obsolete entries and seeds the base tree, the top-level order and the
// default toolbar.
bool SeedMenuTree();

// Dashboard, data export, logout button and the party portal with its staff entries.
bool SeedRootMenus();

// The system administrator's "Change Password" row under Admin, and a staff user's own
// "Change My Password" under System.
bool SeedAdminPasswordEntry();

} // namespace mdlSeedMenus
