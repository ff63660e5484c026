/*
 * Resolves the data, configuration and export folders from Qt's standard locations and makes each
 * one when it is asked for. Log files sit in the data folder, so writing a line makes that folder
 * too.
 */
#include "AppPaths.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace AppPaths {

namespace {
QString Ensure(const QString& path)
{
    // Makes missing parents as well. The path is returned whatever the outcome.
    QDir().mkpath(path);
    return path;
}
} // namespace

QString DataDir()
{
    return Ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString ConfigDir()
{
    return Ensure(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString ExportDir()
{
    // Read on each call, so a changed setting applies to the next export. A value of blanks alone
    // counts as none.
    const QString chosen = QSettings(QSettings::UserScope, QStringLiteral("VORN"), QStringLiteral("VORN"))
                               .value(QLatin1String(kExportFolderKey))
                               .toString()
                               .trimmed();
    if (!chosen.isEmpty())
        return Ensure(chosen);
    // A desktop without a documents folder has it made; one that names none uses the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return Ensure(QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("VORN Exports")));
}

QString LogFile(const QString& fileName)
{
    return QDir(DataDir()).filePath(fileName);
}

void AppendLog(const QString& fileName, const QString& line)
{
    QFile f(LogFile(fileName));
    // A log that cannot be opened drops the line without telling the caller.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream(&f) << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << "  "
                    << line << '\n';
}

} // namespace AppPaths
