#pragma once
// Printing of documents: a document type's HTML template filled with the document's
// values, shown for preview and printing.
#include <QMap>
#include <QString>

namespace mdlPrintEngine {

// Placeholder name -> value, as the document data builders make them.
using PrintData = QMap<QString, QString>;

// Fills the template of the document type and paper size and shows it (always in
// preview when `forcePreview`). The template engine is not there yet: nothing is shown.
void PrintDocument(const QString& docType, const QString& paperSize, const PrintData& values, bool forcePreview);

} // namespace mdlPrintEngine
