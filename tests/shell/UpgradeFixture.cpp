/*
 * Turns stored fixtures of older releases into working databases, and turns a database into text
 * that two runs can compare. LoadRelease copies a file for SQLite and runs a script through psql
 * for PostgreSQL, while Dump reads whatever gConn is open on. OtherWriter works on its own
 * connection, so its lock stands against gConn as another process's would.
 */
#include "UpgradeFixture.h"
#include "RunOnceFixture.h"
#include "TestDatabases.h"
#include "schema/mdlSchemaLayout.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

namespace UpgradeFixture {

namespace {

QString FixturePath(const QString& name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("fixtures/") + name);
}

QString Psql()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!onPath.isEmpty())
        return onPath;
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, because as text "9" would sort after "16" and the older psql would be
    // taken.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return versions.isEmpty() ? QStringLiteral("psql")
                              : QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(versions.last());
}

} // namespace

QString Dump()
{
    // The words match anywhere in a column name and the case is ignored, so UpdatedBy is left out
    // too, since "Updated" contains "date". CreatedBy stays in, while CreatedAt goes by the last
    // alternative.
    static const QRegularExpression stamped(QStringLiteral("date|time|stamp|(created|updated|modified)at$"), QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> names = mdlSchemaLayout::ReadLayout().tables;
    QStringList tables(names.cbegin(), names.cend());
    // A QSet has no fixed order; without the sort two dumps of equal rows could differ.
    std::sort(tables.begin(), tables.end());
    QString out;
    for (const QString& table : tables) {
        // WHERE 1 = 0 fetches no rows, only the column names. A table the database lacks gives no
        // record set, and then no column is left out.
        auto rs = gConn.Query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
        QStringList leftOut;
        for (const QString& name : rs ? rs->FieldNames() : QStringList())
            if (stamped.match(name).hasMatch())
                leftOut << name;
        out += table + QStringLiteral(": ") + RunOnceFixture::SortedRows(QStringLiteral("SELECT * FROM ") + table, {}, leftOut);
    }
    return out;
}

bool LoadRelease(const QString& schema, const db::ConnectionSettings& settings, QString* error)
{
    if (settings.backend == db::Backend::SQLite) {
        // QFile::copy does not overwrite, so a file already at settings.path makes this fail. The
        // copy takes over the fixture's permissions, which may be read-only, hence the owner's
        // write permission set afterwards.
        if (QFile::copy(FixturePath(QStringLiteral("upgrade-%1.db").arg(schema)), settings.path)
            && QFile::setPermissions(settings.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        *error = QStringLiteral("cannot copy the database of schema ") + schema;
        return false;
    }
    if (!TestDatabases::CreateEmpty(settings, error))
        return false;
    QProcess psql;
    // psql normally carries on after a failed statement and still exits with 0. ON_ERROR_STOP
    // makes it exit with an error instead, and -X keeps the user's own psqlrc out.
    psql.start(Psql(), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                        QStringLiteral("-h"), settings.server, QStringLiteral("-p"), QString::number(settings.port),
                        QStringLiteral("-U"), settings.login, QStringLiteral("-d"), settings.database,
                        QStringLiteral("-f"), FixturePath(QStringLiteral("upgrade-%1.sql").arg(schema))});
    if (!psql.waitForFinished(120000) || psql.exitCode() != 0) {
        *error = QString::fromUtf8(psql.readAllStandardError());
        return false;
    }
    return true;
}

QStringList ReleaseFigures(const QString& schema)
{
    QFile file(FixturePath(QStringLiteral("upgrade-%1.figures").arg(schema)));
    // An unreadable file comes back as a line of text, so a comparison fails with the reason in
    // view.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("cannot read the figures of schema ") + schema};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

OtherWriter::OtherWriter(const db::ConnectionSettings& settings)
{
    EXPECT_TRUE(m_conn.Open(settings));
    EXPECT_TRUE(m_conn.BeginTrans());
    // The UPDATE matches no row, yet SQLite takes its write lock for it. EXCLUSIVE mode in
    // PostgreSQL likewise holds off other writers while plain reads go on. Either lock lasts until
    // the transaction ends in the destructor.
    EXPECT_TRUE(settings.backend == db::Backend::SQLite
                    ? m_conn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = SettingValue WHERE 1 = 0"))
                    : m_conn.Execute(QStringLiteral("LOCK TABLE tbl_SystemSettings IN EXCLUSIVE MODE")));
}

OtherWriter::~OtherWriter()
{
    m_conn.RollbackTrans();
}

} // namespace UpgradeFixture
