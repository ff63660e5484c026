/*
 * Copies a chosen picture into a folder for the tenant and returns a relative path, which
 * ResolveStoredPath later turns back into a file. Both sides measure "<tenant>/<name>" from
 * PictureRoot, so that form must change in both together. DiscardCopy deletes only what
 * ResolveStoredPath accepts.
 */
#include "inventory/mdlProductPicture.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace mdlProductPicture {

namespace {

QString PictureRoot()
{
    return QDir(AppPaths::DataDir()).filePath(QStringLiteral("ProductImages"));
}

} // namespace

QString TenantFolder()
{
    return QDir(PictureRoot()).filePath(QString::number(gTenantID));
}

QString CopyIntoStore(const QString& sourcePath, QString* error)
{
    const QFileInfo source(sourcePath);
    if (!source.isFile()) {
        *error = QStringLiteral("File not found: ") + sourcePath;
        return {};
    }
    if (!QDir().mkpath(TenantFolder())) {
        *error = QStringLiteral("Cannot create the folder ") + TenantFolder();
        return {};
    }
    // A fresh UUID keeps two pictures with the same file name apart.
    QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!source.suffix().isEmpty())
        name += QStringLiteral(".") + source.suffix().toLower();
    if (!QFile::copy(sourcePath, QDir(TenantFolder()).filePath(name))) {
        *error = QStringLiteral("Cannot copy ") + sourcePath;
        return {};
    }
    return QString::number(gTenantID) + QStringLiteral("/") + name;
}

void DiscardCopy(const QString& storedPath)
{
    const QString file = ResolveStoredPath(storedPath);
    if (!file.isEmpty())
        QFile::remove(file);
}

QString ResolveStoredPath(const QString& storedPath)
{
    if (storedPath.trimmed().isEmpty() || QDir::isAbsolutePath(storedPath))
        return {};
    const QString folder = QFileInfo(TenantFolder()).canonicalFilePath();
    // The canonical form resolves ".." and symbolic links and is empty for a missing file, so the
    // test below compares real locations.
    const QString real = QFileInfo(QDir(PictureRoot()).filePath(storedPath)).canonicalFilePath();
    // The added slash keeps tenant 1 from matching folder 12.
    if (folder.isEmpty() || !real.startsWith(folder + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return {};
    return real;
}

} // namespace mdlProductPicture
