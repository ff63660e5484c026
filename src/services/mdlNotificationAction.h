#pragma once
// The installation-wide catalogue of notification actions (tbl_NotificationAction, no
// tenant): the events notifications can be set up for, each with its module. Only the
// system administrator changes it. The dispatch never reads it.
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlNotificationAction {

struct NotificationActionEntry {
    int id = 0;         // 0: a new entry
    int moduleId = 0;   // 0: none
    QString moduleName; // read only: empty when the entry has no module or it is gone
    QString key;
    QString name;
    bool active = true;
};

// The modules whose IsActive is 1 (NULL does not count), by name, for a drop-down box.
mdlComboData::Source SystemModuleSource();

// Entries whose key or name contains `searchText` (all when empty), by key. False with
// `error` set when they cannot be read. The register is the system administrator's: in
// another scope nothing is read.
bool LoadNotificationActions(const QString& searchText, QList<NotificationActionEntry>* entries, QString* error);
std::optional<NotificationActionEntry> LoadNotificationActionByID(int actionId);

// True when another entry (not `excludeActionId`; 0 excludes none) has this key; a read
// error fills `error`.
bool NotificationActionKeyExists(const QString& actionKey, int excludeActionId, QString* error = nullptr);

// Writes one entry (insert for id 0), texts as given. Refusals ("Action Key already
// exists", the scope) and errors ("SaveNotificationAction Error: ") are shown. True when written.
bool SaveNotificationAction(const NotificationActionEntry& entry);

// Asks "Delete Notification Action?" and deletes the entry on Yes; rules and templates
// keep its key. True when deleted.
bool DeleteNotificationAction(int actionId);

} // namespace mdlNotificationAction
