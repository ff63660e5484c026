/*
 * Finds and creates the configured database over short-lived local connections, leaving gConn
 * alone. Both operations branch on the backend: SQLite works on the file path, PostgreSQL goes
 * through the server's maintenance database, since the target may not exist yet. At startup a
 * false from DatabaseExists leads to CreateDatabase, so that one has to cope with a database that
 * is there after all.
 */
#include "mdlDatabaseAdmin.h"
#include "mdlStartFaults.h"
#include <QDir>
#include <QFileInfo>

namespace mdlDatabaseAdmin {

db::ConnectionSettings MaintenanceSettings(const db::ConnectionSettings& settings)
{
    db::ConnectionSettings m = settings;
    m.database = QStringLiteral("postgres");
    return m;
}

QString QuotedName(const QString& name)
{
    // QString::replace changes its string in place, hence the copy; a"b comes out as "a""b".
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool DatabaseExists(const db::ConnectionSettings& settings)
{
    if (settings.backend == db::Backend::SQLite) {
        const QFileInfo file(settings.path);
        // A zero-length file counts as missing, so creation still runs on it.
        return file.exists() && file.size() > 0;
    }
    db::Connection master;
    if (!master.Open(MaintenanceSettings(settings)))
        return false;
    auto rs = master.Query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {settings.database});
    return rs && !rs->Eof();
}

bool CreateDatabase(const db::ConnectionSettings& settings, QString* error)
{
    if (settings.backend == db::Backend::SQLite) {
        const QFileInfo file(settings.path);
        const QDir folder = file.absoluteDir();
        if (!QDir().mkpath(folder.absolutePath()) || !QFileInfo(folder.absolutePath()).isWritable()) {
            *error = QStringLiteral("The folder %1 cannot be written.").arg(QDir::toNativeSeparators(folder.absolutePath()));
            return false;
        }
        db::Connection conn;
        // Opening creates the file; a first table makes it a real database file.
        return conn.Open(settings, error) && conn.Execute(QStringLiteral("PRAGMA user_version = 1"), {}, error);
    }
    if (settings.database.isEmpty()) {
        *error = QStringLiteral("No database name is configured.");
        return false;
    }
    {
        db::Connection master;
        if (!master.Open(MaintenanceSettings(settings), error))
            return false;
        // CREATE DATABASE takes no bound parameters, so the name goes into the text as a quoted
        // identifier.
        if (!master.Execute(QStringLiteral("CREATE DATABASE ") + QuotedName(settings.database), {}, error)) {
            // Another workstation's first start made it meanwhile; its own start adds the extension.
            if (!mdlStartFaults::MadeMeanwhile(*error))
                return false;
            // Success must not leave the duplicate's message in the caller's string.
            error->clear();
            return true;
        }
    }
    // Extensions belong to a single database, so this needs a connection to the new one, not to
    // master's.
    db::Connection conn;
    return conn.Open(settings, error)
        && conn.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), {}, error);
}

} // namespace mdlDatabaseAdmin
