/*
 * Builds a private PostgreSQL cluster in a temporary folder by running initdb and pg_ctl as child
 * processes. The constructor creates and starts it, after which a test may stop and start it again
 * on the same data. Databases are created through the program's own administration code and need
 * the server to be running.
 */
#include "OwnPgServer.h"
#include "shell/mdlDatabaseAdmin.h"
#include <QDir>
#include <QProcess>
#include <QVersionNumber>
#include <algorithm>
#include <unistd.h>

namespace {

// The newest installed server's programs.
QString ServerPrograms()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as version numbers, because as text "10" would sort before "9.6" and the older
    // server would be picked.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
    });
    return versions.isEmpty() ? QString() : QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versions.last());
}

// The server refuses to run as root: as root its programs run as postgres.
bool RunServerProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), program}
                                                     + arguments);
    else
        process.start(program, arguments);
    // False covers a program that could not start, ran past two minutes, crashed or returned a
    // non-zero code.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

OwnPgServer::OwnPgServer() : m_bin(ServerPrograms())
{
    if (m_bin.isEmpty() || !m_dir.isValid())
        return;
    // The folder was made by root, but initdb will run as postgres and must be able to write
    // there.
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
    m_running = RunServerProgram(m_bin + QStringLiteral("/initdb"),
                                 {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-A"),
                                  QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"),
                                  QStringLiteral("-E"), QStringLiteral("UTF8")})
        && Start();
}

OwnPgServer::~OwnPgServer()
{
    // An immediate stop skips the shutdown checkpoint, which is fine for data about to be thrown
    // away. This body runs before m_dir is destroyed, so the server is told to stop before its
    // files go.
    Control({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
}

bool OwnPgServer::Control(const QStringList& arguments)
{
    // With -w pg_ctl waits for the start or stop to finish, so callers need no polling of their
    // own.
    return RunServerProgram(m_bin + QStringLiteral("/pg_ctl"),
                            QStringList{QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-w")}
                                + arguments);
}

bool OwnPgServer::Start()
{
    // A socket in its own folder only: no port is taken from anyone.
    m_running = Control({QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                         QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(m_dir.path()),
                         QStringLiteral("start")});
    return m_running;
}

bool OwnPgServer::Stop()
{
    m_running = false;
    return Control({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
}

db::ConnectionSettings OwnPgServer::NewDatabase(const QString& name, QString* error)
{
    db::ConnectionSettings settings;
    settings.backend = db::Backend::PostgreSQL;
    // The folder stands in for a host name: PostgreSQL clients take a host that begins with a
    // slash as the directory of the socket.
    settings.server = m_dir.path();
    settings.login = QStringLiteral("postgres");
    settings.database = name;
    if (!mdlDatabaseAdmin::CreateDatabase(settings, error))
        return {};
    return settings;
}
