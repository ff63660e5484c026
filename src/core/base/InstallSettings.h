#pragma once
// Installation settings: which database this workstation uses and the first
// system administrator's login. An INI file named by --config or VORN_CONFIG,
// sections [Database] and [Administrator]; without one, the embedded SQLite
// database in the user's data folder and the default administrator.
#include "core/db/mdlDB.h"

// The login the catalogue seeding creates when no active system administrator exists.
struct AdministratorSettings {
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("zx"); // in clear only in memory
};

struct InstallSettings {
    db::ConnectionSettings connection;
    QString error; // why the settings could not be read; empty when they could
    AdministratorSettings administrator;
    QString path; // the settings file read; empty for the embedded default
};

// Reads `iniPath` (empty: embedded default). A plain password found in the file is
// replaced there by its protected form.
InstallSettings LoadInstallSettings(const QString& iniPath);

// The settings this process runs with.
InstallSettings& CurrentInstall();
