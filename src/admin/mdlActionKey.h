#pragma once
// The installation-wide catalogue of action keys (tbl_ActionKey, no tenant): the
// rights roles can be granted, each tied to a module. Only the system administrator
// reads or changes it.
#include <QList>
#include <QString>
#include <optional>

namespace mdlActionKey {

struct ActionKeyEntry {
    int id = 0;       // 0: a new key
    int moduleId = 0; // the key's module; for keys that carry only a module key, that module's id
    QString moduleName; // read only: the name of the module of the key's ModuleKey
    QString key;
    QString name;
    QString description;
    bool active = true;
};

// Keys whose key or name contains `searchText` (all when it is empty), ordered by key,
// with their module's name (empty when no module has their ModuleKey). A read error
// shows "LoadActionKeys Error: " and returns the rows read. The register is the system
// administrator's: nothing is read in another scope.
QList<ActionKeyEntry> LoadActionKeys(const QString& searchText);
std::optional<ActionKeyEntry> LoadActionKeyByID(int actionId);

// True when another key (not `actionId`) has this text; a read error fills `error`.
bool ActionKeyExists(const QString& actionKey, int actionId, QString* error = nullptr);

// Writes one key with its module's id and key (insert for id 0); refusals and errors
// are shown. True when written.
bool SaveActionKey(const ActionKeyEntry& entry);

// Deletes a key after asking; the grants naming it stay. True when deleted.
bool DeleteActionKey(int actionId);

} // namespace mdlActionKey
