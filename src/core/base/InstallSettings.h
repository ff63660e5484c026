#pragma once
// Installation settings: which database this workstation uses. An INI file named
// by --config or VORN_CONFIG, section [Database]; without one, the embedded
// SQLite database in the user's data folder.
#include "core/db/mdlDB.h"

struct InstallSettings {
    db::ConnectionSettings connection;
    QString error; // why the settings could not be read; empty when they could
};

// Reads `iniPath` (empty: embedded default). A plain password found in the file is
// replaced there by its protected form.
InstallSettings LoadInstallSettings(const QString& iniPath);

// The settings this process runs with.
InstallSettings& CurrentInstall();
