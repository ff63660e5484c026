#pragma once
// The CSV files the program writes (reports, lists, import templates): UTF-8 with a
// byte-order mark, CR LF line ends, written into the export folder under the report's
// name and a time stamp. A file appears only once it is complete.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace mdlCsvExport {

// The field enclosed in double quotes when `always` or when it holds a comma, a double
// quote or a line break; a double quote inside is doubled.
QString Field(const QString& text, bool always = false);
// A text from the records, always quoted; one that a spreadsheet would take for a
// formula (it begins with =, +, -, @, a tab or a carriage return) gets a leading
// apostrophe so it stays text. Every export writes its texts through this one.
QString TextField(const QString& text);
// An amount as exports carry it: two decimals, no thousands separators.
QString Amount(const Currency& amount);
// A list row as a line: the texts as TextField, then the figures as shown but without
// thousands separators, each quoted.
QString ShownLine(const QStringList& texts, const QStringList& shownFigures);

// `stem` + "_" + yyyyMMdd_HHmmss + ".csv"; spaces and the characters a file name cannot
// hold (line breaks included) become "_".
QString FileName(const QString& stem, const QDateTime& when);

// Writes the lines to `path`, replacing a file of that name. False with `error` filled
// when the file could not be written whole; a file there before is then left as it was.
bool WriteLines(const QString& path, const QStringList& lines, QString* error);

// The lines as FileName(stem, now) in the export folder: the file's full path, or an
// empty text with `error` filled.
QString Export(const QString& stem, const QStringList& lines, QString* error);

// As Export, but never over an earlier file: a name already taken gets "_2", "_3", ... before ".csv".
QString ExportNew(const QString& stem, const QStringList& lines, QString* error);

// A screen's export: "Nothing to export." when it has no rows (no file is written), else
// `exportFile` runs and "Exported to: " + the file's path, or "Export error: " + why, is shown.
void ExportAndTell(bool hasRows, const std::function<QString(QString* error)>& exportFile);

// A screen's export of `rowCount` rows: `emptyText` when there are none (no file is
// written), else `exportFile` runs. A path then shows "Exported <n> rows to:" and the path,
// a failure "Export Error: " + why, and an empty path without an error (a cancelled
// choice of file) nothing.
void ExportRowsAndTell(int rowCount, const QString& emptyText,
                       const std::function<QString(QString* error)>& exportFile);

} // namespace mdlCsvExport
