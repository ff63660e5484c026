#pragma once
// Finding and creating the program's database on either backend.
#include "core/db/mdlDB.h"

namespace mdlDatabaseAdmin {
// SQLite: the file is there. PostgreSQL: the maintenance database lists it. Any error: false.
bool DatabaseExists(const db::ConnectionSettings& settings);
// SQLite: creates the folder and the file. PostgreSQL: CREATE DATABASE, then the
// case-insensitive text extension inside it.
bool CreateDatabase(const db::ConnectionSettings& settings, QString* error);
// The same server with the maintenance database.
db::ConnectionSettings MaintenanceSettings(const db::ConnectionSettings& settings);
// A database name as a quoted identifier.
QString QuotedName(const QString& name);
}
