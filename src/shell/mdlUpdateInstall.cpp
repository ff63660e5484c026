/*
 * Swaps the program file on disk while the program runs, which works because a POSIX rename gives
 * the path to another file and leaves the open one alive. ApplyUpdate checks both files, then
 * links, renames and starts, in that order. A failed rename drops the link again, and a failed
 * start moves the old file back. Only a successful start is recorded.
 */
#include "mdlUpdateInstall.h"
#include "mdlUpdateCheck.h"
#include "mdlUpdateHost.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace mdlUpdateInstall {

namespace {

bool Refuse(QString* error, const QString& text)
{
    *error = text;
    return false;
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Dots in the version become underscores and the last suffix of the file name is dropped:
// /opt/app.bin at 2.1.0 gives /opt/app_old_2_1_0.
QString OldProgramPath(const QString& programPath, const QString& installedVersion)
{
    const QFileInfo program(programPath);
    QString version = installedVersion;
    version.replace(QLatin1Char('.'), QLatin1Char('_'));
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral("_old_") + version;
}

bool ApplyUpdate(const QString& downloadedPath, const QString& installedVersion, QString* error)
{
    const QString program = mdlUpdateHost::ProgramPath();
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return Refuse(error, QStringLiteral("Could not determine the running program's path. Update cancelled."));
    if (!QFileInfo(downloadedPath).isFile())
        return Refuse(error, QStringLiteral("The downloaded update is no longer there. Update cancelled."));
    const QByteArray current = QFile::encodeName(program);
    const QByteArray old = QFile::encodeName(OldProgramPath(program, installedVersion));
    const QByteArray fresh = QFile::encodeName(downloadedPath);

    // An old file of an earlier update of this same version makes room.
    if (::unlink(old.constData()) != 0 && errno != ENOENT)
        return Refuse(error, QStringLiteral("Could not remove the earlier old version: ") + SystemError()
                                 + QStringLiteral(". Update cancelled."));
    // link() refuses a name that exists, hence the removal above. Both names now lead to the same
    // file, so the program's path stays filled throughout.
    if (::link(current.constData(), old.constData()) != 0)
        return Refuse(error, QStringLiteral("Could not keep the old version: ") + SystemError()
                                 + QStringLiteral(". Update cancelled."));
    if (std::rename(fresh.constData(), current.constData()) != 0) {
        // Taken before unlink(), which may overwrite errno. Removing the extra name is enough
        // here, as the program's path still leads to the old file.
        const QString reason = SystemError();
        ::unlink(old.constData());
        return Refuse(error, QStringLiteral("Could not put the new version in place: ") + reason
                                 + QStringLiteral(". Update cancelled."));
    }
    // The first argument is the program itself, so the new one gets only the rest.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!mdlUpdateHost::StartProgram(program, arguments, QFileInfo(program).absolutePath())) {
        // This replaces the new file, so the download is gone too and another try needs a fresh
        // one.
        std::rename(old.constData(), current.constData());
        return Refuse(error, QStringLiteral("Could not start the new version; the old version was put back. "
                                            "Update cancelled."));
    }
    mdlUpdateHost::RecordUpdateValue(QStringLiteral("LastUpdateAttempt"),
                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "))
                                         + installedVersion + QStringLiteral(" -> ")
                                         + mdlUpdateCheck::State().mLatestVersion);
    return true;
}

} // namespace mdlUpdateInstall
