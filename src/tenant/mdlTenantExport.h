#pragma once
// A tenant's core data as one workbook in the XML spreadsheet format (".xls"), for
// backup or compliance: a summary sheet and one sheet per table.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace mdlTenantExport {

// The right to export one's own tenant; the system administrator may export any.
inline const QString kExportKey = QStringLiteral("TENANT_DATA_EXPORT");
bool MayExport(int tenantId);

// The user's export folder (AppPaths::ExportDir: the one chosen in the program's
// settings, else "VORN Exports" in the documents folder), made when it is missing.
QString DefaultFolder();

// Called with the share done, from 0 to 100.
using Progress = std::function<void(int percent)>;

// Writes the workbook into `folder` (its last level is created when missing) and
// records the export. Returns the file's full path and the data rows written, or an
// empty path with `error` filled; a failed export leaves no file behind. Rows are read
// a page at a time, so memory does not grow with the tenant's size.
QString ExportTenantData(int tenantId, const QString& folder, QString* error, int* rowsExported,
                         const Progress& progress = {});

// "VORN_Export_<code>_<yyyyMMdd_HHmmss>.xls"
QString ExportFileName(const QString& tenantCode, const QDateTime& when);
// The nine characters no file name may hold become "_"; empty becomes "tenant"; at most 50.
QString SafeFileName(const QString& text);
// Drops the characters XML cannot carry (codes below 32 but tab, line feed, carriage return).
QString CleanXmlText(const QString& text);

// One cell: its data type ("String" or "Number") and text; an empty type is an empty cell.
struct Cell {
    QString type;
    QString text;
};
// Numbers in plain form without trailing zeros; dates and date-times as
// "yyyy-MM-dd HH:mm:ss"; empty values and NULL as empty cells.
Cell CellFor(const QVariant& value);

} // namespace mdlTenantExport
