#include "TestDatabases.h"
#include "MsgBoxRecorder.h"
#include "core/base/InstallSettings.h"
#include "core/base/Session.h"
#include "shell/mdlDatabaseAdmin.h"
#include "shell/mdlInitDB.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include "core/base/Versions.h"

namespace TestDatabases {

namespace {

int g_serial = 0;
bool g_templateReady = false;
bool g_templateShared = false;
db::ConnectionSettings g_template;

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::ConnectionSettings Named(const QString& name)
{
    db::ConnectionSettings s;
    s.backend = TestBackend();
    if (s.backend == db::Backend::SQLite) {
        s.database = name;
        s.path = QDir(Folder().path()).filePath(name + QStringLiteral(".db"));
        return s;
    }
    s.server = qEnvironmentVariable("VORN_TEST_PGHOST", QStringLiteral("/var/run/postgresql"));
    s.port = qEnvironmentVariableIntValue("VORN_TEST_PGPORT") > 0 ? qEnvironmentVariableIntValue("VORN_TEST_PGPORT") : 5432;
    s.login = qEnvironmentVariable("VORN_TEST_PGUSER", QStringLiteral("postgres"));
    s.password = qEnvironmentVariable("VORN_TEST_PGPASSWORD");
    s.database = name;
    return s;
}

bool Maintenance(const db::ConnectionSettings& settings, const QString& sql, QString* error)
{
    db::Connection master;
    return master.Open(mdlDatabaseAdmin::MaintenanceSettings(settings), error) && master.Execute(sql, {}, error);
}

// The template a test run made for all its programs (CTest's template fixture): a file
// path on SQLite, a database name on PostgreSQL. Empty when each program makes its own.
std::optional<db::ConnectionSettings> SharedTemplate()
{
    const QString name = qEnvironmentVariable("VORN_TEST_TEMPLATE");
    if (name.isEmpty())
        return std::nullopt;
    db::ConnectionSettings s = Named(name);
    if (s.backend == db::Backend::SQLite)
        s.path = name;
    return s;
}

// Runs the real start-up pass into `settings`, a database that does not exist yet.
bool Initialise(const db::ConnectionSettings& settings, QString* error)
{
    Use(settings);
    {
        MsgBoxRecorder boxes;
        mdlInitDB::InitDatabase();
        for (const QString& t : boxes.texts)
            std::cerr << "template initialisation: " << t.toStdString() << '\n';
    }
    const bool ok = gConn.IsOpen() && mdlInitDB::GetSchemaVersion() == kSchemaVersion;
    if (!ok)
        *error = QStringLiteral("initialisation of the template failed: ") + gConn.LastError();
    gConn.Close();
    return ok;
}

// The start-up pass is the costly part of a test database, so it runs once per test run
// (the shared template) or else once per program.
bool EnsureTemplate(QString* error)
{
    if (g_templateReady)
        return true;
    if (const auto shared = SharedTemplate()) {
        g_template = *shared;
        g_templateShared = g_templateReady = true;
        return true;
    }
    g_template = Named(QStringLiteral("vorn_tpl_%1").arg(QCoreApplication::applicationPid()));
    g_templateReady = Initialise(g_template, error);
    return g_templateReady;
}

} // namespace

db::Backend TestBackend()
{
    return qEnvironmentVariable("VORN_TEST_DB").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
        ? db::Backend::PostgreSQL
        : db::Backend::SQLite;
}

db::ConnectionSettings NewDatabaseSettings()
{
    return Named(QStringLiteral("vorn_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial));
}

bool CreateEmpty(const db::ConnectionSettings& settings, QString* error)
{
    // A server busy with many test programs' databases at once may miss the one-second connect
    // limit; making a test's database is not what a test is about, so it tries again.
    bool made = false;
    for (int attempt = 0; attempt < 3 && !made; ++attempt)
        made = mdlDatabaseAdmin::CreateDatabase(settings, error);
    return made;
}

bool CreateFromTemplate(const db::ConnectionSettings& settings, QString* error)
{
    if (!EnsureTemplate(error))
        return false;
    if (settings.backend == db::Backend::SQLite) {
        if (!QFile::copy(g_template.path, settings.path)) {
            *error = QStringLiteral("cannot copy the template database");
            return false;
        }
        return true;
    }
    return Maintenance(settings,
                       QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(mdlDatabaseAdmin::QuotedName(settings.database),
                                mdlDatabaseAdmin::QuotedName(g_template.database)),
                       error);
}

void Use(const db::ConnectionSettings& settings)
{
    gConn.Close();
    CurrentInstall() = InstallSettings{settings, {}};
}

void Drop(const db::ConnectionSettings& settings)
{
    gConn.Close();
    if (settings.backend == db::Backend::SQLite) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(settings.path + suffix);
        return;
    }
    QString error;
    Maintenance(settings, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(mdlDatabaseAdmin::QuotedName(settings.database)),
                &error);
}

void DropTemplate()
{
    if (g_templateReady && !g_templateShared)
        Drop(g_template);
    g_templateReady = false;
}

int MakeSharedTemplate(bool keep)
{
    const auto shared = SharedTemplate();
    if (!shared) {
        std::cerr << "VORN_TEST_TEMPLATE names no template\n";
        return 2;
    }
    Drop(*shared);
    if (!keep)
        return 0;
    QString error;
    if (!Initialise(*shared, &error)) {
        std::cerr << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace TestDatabases
