/*
 * Turns a driver's error text into advice for the person at the screen. FaultText settles SQLite
 * by the configured backend, then searches the text for known PostgreSQL phrases, group by group,
 * and falls back to a general message that quotes the driver. MadeMeanwhile answers a separate
 * question on the same kind of text: whether a refused creation means the database is already
 * there.
 */
#include "mdlStartFaults.h"
#include <QDir>

namespace mdlStartFaults {

namespace {

bool SaysAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The driver's first line, its own words kept for the one who reads the log.
QString FirstLine(const QString& text)
{
    // Trimmed before the cut, so a leading line break does not yield an empty reason: a blank
    // line, then "FATAL: x", then "DETAIL: y" gives "FATAL: x".
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

// The codes count only at the very end of the text, so the same digits elsewhere do not match.
// They also hold where the server words its messages in another language, which the phrase test
// does not.
bool MadeMeanwhile(const QString& serverError)
{
    // 42P04: already exists; 23505: two CREATE DATABASE of one name at the same moment.
    return serverError.endsWith(QLatin1String("(42P04)")) || serverError.endsWith(QLatin1String("(23505)"))
        || SaysAny(serverError, {"already exists"});
}

QString FaultText(const InstallSettings& install, const QString& serverError)
{
    const db::ConnectionSettings& c = install.connection;
    const QString file = QDir::toNativeSeparators(install.path.isEmpty() ? QStringLiteral("the settings file")
                                                                         : install.path);
    // Only the quoted reason is shortened; the phrase tests below search the whole text, later
    // lines included.
    const QString reason = FirstLine(serverError);
    if (c.backend == db::Backend::SQLite)
        return QStringLiteral("VORN cannot open or make its database file %1: %2\r\n\r\nFree the disk or choose a "
                              "folder this user may write, then start VORN again.")
            .arg(QDir::toNativeSeparators(c.path), reason);
    const QString server = QStringLiteral("%1, port %2").arg(c.server).arg(c.port);
    // The groups are tried in order and the first match decides, so a text with phrases of two
    // groups gets the earlier advice. Put a narrower cause before a broader one.
    if (SaysAny(serverError, {"permission denied to create database", "(42501)"}))
        return QStringLiteral("The login \"%1\" may not create the database \"%2\" on the server %3.\r\n\r\nAsk the "
                              "server's administrator to create it (CREATE DATABASE %2 OWNER %1) or to let the login "
                              "create databases, then start VORN again.")
            .arg(c.login, c.database, server);
    if (SaysAny(serverError, {"invalid response to SSL negotiation", "expected authentication request",
                              "server closed the connection unexpectedly", "received invalid response"}))
        return QStringLiteral("Something other than a PostgreSQL server answers on %1 (%2).\r\n\r\nCorrect Port under "
                              "[Database] in %3 (PostgreSQL listens on 5432 unless set otherwise), then start VORN "
                              "again.")
            .arg(server, reason, file);
    if (SaysAny(serverError, {"connection refused", "could not connect", "no such file or directory",
                              "timeout expired", "could not translate host name", "no route to host",
                              "network is unreachable"}))
        return QStringLiteral("The database server %1 cannot be reached (%2).\r\n\r\nStart the PostgreSQL server, or "
                              "correct Server and Port under [Database] in %3, then start VORN again.")
            .arg(server, reason, file);
    // All values go into one arg call, which fills the places in a single pass; a "%1" inside the
    // driver's own words is therefore left as it is.
    return QStringLiteral("VORN cannot open its database \"%1\" on the server %2: %3\r\n\r\nCheck the settings under "
                          "[Database] in %4, then start VORN again.")
        .arg(c.database, server, reason, file);
}

} // namespace mdlStartFaults
