/*
 * Builds CSV lines and writes them to disk as a whole file or not at all. Field, TextField and
 * ShownLine do the quoting; WriteLines takes finished lines and adds none. Export and ExportNew
 * choose the path and call WriteLines, and the two functions ending in AndTell run a caller's
 * export and show its outcome.
 */
#include "mdlCsvExport.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace mdlCsvExport {

QString Field(const QString& text, bool always)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\\r\\n]"));
    if (!always && !text.contains(needsQuotes))
        return text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // 5" pipe becomes "5"" pipe".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TextField(const QString& text)
{
    // Only the first character of the whole text counts, so -5 gets an apostrophe and 3-5 does
    // not.
    static const QRegularExpression formula(QStringLiteral("^[=+\\-@\t\r]"));
    return Field(text.contains(formula) ? QLatin1Char('\'') + text : text, true);
}

QString Amount(const Currency& amount)
{
    return amount.ToString(2);
}

QString FileName(const QString& stem, const QDateTime& when)
{
    // Each unfit character is replaced singly: "Stock / June" becomes "Stock___June".
    static const QRegularExpression unfit(QStringLiteral("[\\s\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = stem;
    name.replace(unfit, QStringLiteral("_"));
    return name + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".csv");
}

QString ShownLine(const QStringList& texts, const QStringList& shownFigures)
{
    QStringList fields;
    for (const QString& text : texts)
        fields << TextField(text);
    // Figures go through Field, not TextField, so a minus sign gets no apostrophe: -1,250.00
    // becomes "-1250.00".
    for (QString figure : shownFigures)
        fields << Field(figure.remove(QLatin1Char(',')), true);
    return fields.join(QLatin1Char(','));
}

bool WriteLines(const QString& path, const QStringList& lines, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The text is built whole in memory, so one size comparison below reveals a short write before
    // commit puts the file in place.
    QByteArray text("\xEF\xBB\xBF");
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    // An unfinished file is dropped with the QSaveFile, never committed.
    if (file.write(text) == text.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

QString Export(const QString& stem, const QStringList& lines, QString* error)
{
    // Two exports of one stem within the same second get the same name, and the later replaces the
    // earlier.
    const QString path = QDir(AppPaths::ExportDir()).filePath(FileName(stem, QDateTime::currentDateTime()));
    return WriteLines(path, lines, error) ? path : QString();
}

QString ExportNew(const QString& stem, const QStringList& lines, QString* error)
{
    const QDir dir(AppPaths::ExportDir());
    const QString name = FileName(stem, QDateTime::currentDateTime());
    QString path = dir.filePath(name);
    // chopped(4) takes off the ".csv" that FileName always adds, so the counter lands before it.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(name.chopped(4) + QStringLiteral("_%1.csv").arg(n));
    return WriteLines(path, lines, error) ? path : QString();
}

void ExportAndTell(bool hasRows, const std::function<QString(QString* error)>& exportFile)
{
    if (!hasRows) {
        MsgBox(QStringLiteral("Nothing to export."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString error;
    const QString path = exportFile(&error);
    // Here an empty path is always shown as an error, even when the error text is empty;
    // ExportRowsAndTell stays silent in that case.
    if (path.isEmpty())
        MsgBox(QStringLiteral("Export error: ") + error, MsgButtons::OK, MsgIcon::Critical);
    else
        MsgBox(QStringLiteral("Exported to: ") + QDir::toNativeSeparators(path), MsgButtons::OK,
               MsgIcon::Information);
}

void ExportRowsAndTell(int rowCount, const QString& emptyText,
                       const std::function<QString(QString* error)>& exportFile)
{
    if (rowCount <= 0) {
        MsgBox(emptyText, MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString error;
    const QString path = exportFile(&error);
    if (!path.isEmpty())
        MsgBox(QStringLiteral("Exported %1 rows to:\n").arg(rowCount) + QDir::toNativeSeparators(path), MsgButtons::OK,
               MsgIcon::Information);
    else if (!error.isEmpty())
        MsgBox(QStringLiteral("Export Error: ") + error);
}

} // namespace mdlCsvExport
