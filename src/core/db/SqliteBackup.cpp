#include "SqliteBackup.h"
#include <QFile>
#include <sqlite3.h>

namespace db {

namespace {

// Closes the handle when the copy ends, however it ends.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

QString Words(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

bool BackupSqliteDatabase(const QString& source, const QString& target, QString* error)
{
    Handle from;
    Handle to;
    if (sqlite3_open_v2(source.toUtf8().constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = Words(from.db);
        return false;
    }
    QFile::remove(target);
    if (sqlite3_open_v2(target.toUtf8().constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        *error = Words(to.db);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup) {
        *error = Words(to.db);
        return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(stepped));
        return false;
    }
    // The copy is one file on its own, readable without the journal of the original.
    if (sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = Words(to.db);
        return false;
    }
    return true;
}

} // namespace db
