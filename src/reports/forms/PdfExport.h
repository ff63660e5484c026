#pragma once
// A report's pages written to a PDF file the user chooses, without the program's printer.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace PdfExport {

// Asks where (proposing the export folder's file of `docType`), prints the pages with `print` on
// an A4 PDF printer and tells "Exported to: " and the path, or "Export Error: " and why (the
// file then removed). Nothing when the dialog is cancelled.
void ExportPages(QWidget* parent, const QString& docType, const std::function<bool(QPrinter&, QString*)>& print);

} // namespace PdfExport
