#pragma once
// The temporary pages of printing: written under the data folder, never next to the
// program, each under a name of its own, and removed when their window closes or,
// at the latest, when the program ends.
#include <QString>

namespace mdlPrintFiles {

// The folder of the temporary pages (created on demand).
QString PrintFolder();

// Writes `html` as UTF-8, ended by a carriage return and line feed, to a new file
// `prefix` + "hhmmss_" + a unique part + ".html"; characters of the prefix other than
// letters, digits and underscores become underscores. "" and `error` on failure.
QString WriteDocumentFile(const QString& prefix, const QString& html, QString* error);

// Where a document exported to PDF goes: the export folder, the type and the time
// ("RECEIPT_20250305_153012.pdf").
QString ExportPdfPath(const QString& docType);

// Removes a file written above; other paths are left alone.
void RemoveDocumentFile(const QString& path);

} // namespace mdlPrintFiles
