#pragma once
// What PRINT answers for a tenant without a template of the document's type: the
// statement reached the print engine with its data.
#include <QString>

inline QString NoTemplateText(const char* docType)
{
    return QStringLiteral("No HTML template found for %1 / A4\r\nGo to System -> Print Templates, design and save a "
                          "template first.")
        .arg(QLatin1String(docType));
}
