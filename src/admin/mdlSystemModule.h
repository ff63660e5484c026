#pragma once
// The installation-wide catalogue of functional areas (tbl_SystemModule, no tenant).
// Only the system administrator changes it.
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlSystemModule {

struct SystemModule {
    int id = 0; // 0: a new module
    QString key;
    QString name;
    QString description;
    bool core = false; // an empty flag reads as not core
    bool active = true;
};

// Modules whose key or name contains `searchText` (all when it is empty), ordered by
// name. A read error shows "LoadSystemModules Error: " and returns the rows read.
QList<SystemModule> LoadSystemModules(const QString& searchText);
std::optional<SystemModule> LoadSystemModuleByID(int moduleId);

// The active modules for a drop-down box (text ModuleName, data ModuleID).
mdlComboData::Source ActiveModuleSource();

// True when another module (not `moduleId`) has this key; a read error fills `error`.
bool SystemModuleKeyExists(const QString& moduleKey, int moduleId, QString* error = nullptr);

// Writes one module (insert for id 0); refusals and errors are shown. True when written.
bool SaveSystemModule(const SystemModule& module);

// Deletes a module that is not core, after asking; every outcome is shown. True when deleted.
bool DeleteSystemModule(int moduleId);

} // namespace mdlSystemModule
