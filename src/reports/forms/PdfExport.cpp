/*
 * Asks where to save, lets the caller's `print` draw the pages into a PDF there and tells the user
 * the outcome.
 */
#include "PdfExport.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintFiles.h"
#include "widgets/FileDialogs.h"
#include <QFile>
#include <QPageSize>
#include <QPrinter>

namespace PdfExport {

void ExportPages(QWidget* parent, const QString& docType, const std::function<bool(QPrinter&, QString*)>& print)
{
    const QString path = FileDialogs::GetSaveFileName(parent, QStringLiteral("Export to PDF"),
                                                      mdlPrintFiles::ExportPdfPath(docType),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // An empty path ends the export without a message.
    if (path.isEmpty())
        return;
    // Qt writes the file itself: the program's printer stays as it was.
    QPrinter printer(QPrinter::HighResolution);
    // Format, page size and file name must be in place before `print` starts painting.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    QString error;
    if (!print(printer, &error)) {
        // A failed print may leave a partial file, so whatever stands at the path is removed,
        // including an older file the user chose to overwrite.
        QFile::remove(path);
        MsgBox(QStringLiteral("Export Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Exported to: ") + path, MsgButtons::OK, MsgIcon::Information);
}

} // namespace PdfExport
