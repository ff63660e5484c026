#pragma once
// A copy of an SQLite database made by the engine itself, page by page under its own locks,
// so a copy taken while the program or another workstation has the file open is whole.
#include <QString>

namespace db {

// Writes the committed state of the database at `source` into a new file at `target`
// (replacing one there). False, with the engine's words in `error`, when it could not.
bool BackupSqliteDatabase(const QString& source, const QString& target, QString* error);

} // namespace db
