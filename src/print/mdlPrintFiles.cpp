/*
 * Writes finished print pages to temporary files and sees to their removal. Each path written goes
 * into one process-wide set; RemoveDocumentFile takes a single page out of it, and a routine run
 * when the application object ends deletes the rest. The first write also clears old pages from
 * the folder.
 */
#include "mdlPrintFiles.h"
#include "core/base/AppPaths.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

namespace mdlPrintFiles {

namespace {

// Letters, digits and underscores pass into a file name; anything else becomes "_".
QString SafeName(const QString& text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_]"));
    return QString(text).replace(unsafe, QStringLiteral("_"));
}

// Pages older than this were left by a program that did not end normally.
constexpr qint64 kStaleSeconds = 24 * 60 * 60;

QSet<QString>& Written()
{
    static QSet<QString> written;
    return written;
}

void RemoveAll()
{
    for (const QString& path : std::as_const(Written()))
        QFile::remove(path);
    Written().clear();
}

void RemoveStale(const QDir& folder)
{
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-kStaleSeconds);
    // Only pages past the limit go, since a younger one may still be open in another running copy
    // of the program.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.html")}, QDir::Files))
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

// Once per process: what an earlier run left behind goes, and this run's pages go at its end.
void PrepareOnce(const QDir& folder)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    RemoveStale(folder);
    qAddPostRoutine(RemoveAll);
}

} // namespace

QString PrintFolder()
{
    const QString folder = QDir(AppPaths::DataDir()).filePath(QStringLiteral("print"));
    QDir().mkpath(folder);
    return folder;
}

QString WriteDocumentFile(const QString& prefix, const QString& html, QString* error)
{
    const QDir folder(PrintFolder());
    PrepareOnce(folder);
    const QString name = SafeName(prefix) + QTime::currentTime().toString(QStringLiteral("hhmmss")) + QStringLiteral("_XXXXXX.html");
    QTemporaryFile file(folder.filePath(name));
    // The page must outlive this object, because its receiver opens it later by path.
    file.setAutoRemove(false);
    // Flushing brings out errors that buffered writing can hold back, such as a full disk. The
    // error text is taken before the partial file is removed.
    if (!file.open() || file.write(html.toUtf8() + "\r\n") < 0 || !file.flush()) {
        *error = file.errorString();
        file.remove();
        return {};
    }
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    Written().insert(path);
    return path;
}

QString ExportPdfPath(const QString& docType)
{
    const QString type = docType.isEmpty() ? QStringLiteral("DOCUMENT") : SafeName(docType);
    return QDir(AppPaths::ExportDir())
        .filePath(type + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss")) + QStringLiteral(".pdf"));
}

void RemoveDocumentFile(const QString& path)
{
    // The path must be the string WriteDocumentFile returned, as the set compares text; a second
    // call for the same path does nothing.
    if (Written().remove(path))
        QFile::remove(path);
}

} // namespace mdlPrintFiles
