#pragma once
// The signed-in user's own tree menu and toolbar, kept per tenant and user in
// tbl_UserMenuConfig: one row per menu key carries both choices, its menu flag
// (ShowInMenu) and its toolbar place (ShowInToolbar, ToolbarOrder). Each save
// changes only its own choice, so saving the toolbar keeps hidden menu entries
// hidden and saving the menu keeps the toolbar. Saves are all or nothing.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlMenuConfig {

struct ToolbarEntry {
    QString key;
    QString caption;
    int image = 1; // position in the toolbar's image list
};

// Menu rows that open a form, active or without a flag, by caption.
bool AvailableEntries(QList<ToolbarEntry>* entries, QString* error);
// The user's own toolbar in its order, or the catalogue's toolbar when they have none.
bool ToolbarEntries(QList<ToolbarEntry>* entries, QString* error);
// Makes `keys` the user's toolbar, left to right; an empty key keeps its place empty.
// No keys: the catalogue's toolbar again.
bool SaveToolbar(const QStringList& keys, QString* error);
bool ResetToolbar(QString* error);

struct MenuEntry {
    QString key;
    QString caption;
    QString formName;
    bool child = false; // under a parent row with a caption
    bool visible = true;
};

// Every active menu row, top-level rows first, then by parent and own menu order.
bool MenuEntries(QList<MenuEntry>* entries, QString* error);
// Stores each entry's visible flag.
bool SaveMenuLayout(const QList<MenuEntry>& entries, QString* error);
// Shows every menu entry again.
bool ResetMenuLayout(QString* error);

} // namespace mdlMenuConfig
