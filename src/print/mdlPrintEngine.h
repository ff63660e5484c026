#pragma once
// Printing of documents: a document type's HTML template of the current tenant, filled
// with the document's values and the standard tokens, wrapped in a page of the paper's
// width, then shown in the document preview or sent to the printer.
#include "services/mdlPrintSettings.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace mdlPrintEngine {

// Placeholder key -> value text, in the order the keys were added; keys are unique and
// compared with their case.
class PrintData {
public:
    PrintData() = default;
    // The pairs in order, as Add would take them.
    PrintData(std::initializer_list<std::pair<QString, QString>> items)
    {
        for (const auto& [key, value] : items)
            Add(key, value);
    }
    // A new key goes to the end; a key already there keeps its place and takes the value.
    void Add(const QString& key, const QString& value);
    QString Value(const QString& key) const; // "" when absent
    bool Contains(const QString& key) const;
    bool IsEmpty() const { return m_items.isEmpty(); }
    qsizetype Size() const { return m_items.size(); }
    QStringList Keys() const;
    const QList<std::pair<QString, QString>>& Items() const { return m_items; }

private:
    QList<std::pair<QString, QString>> m_items;
};

struct ResolvedPrintSettings {
    QString paperSize;   // never empty
    QString printerName; // empty: the system's default printer
    bool autoPrint = false;
    int copies = 0; // the override's copies; 0: the template's
};

// Paper size, printer, copies and automatic printing of a request: the branch's (else
// the tenant's) override of the type, the PRINT_BEHAVIOR_<TYPE> setting,
// DEFAULT_PRINT_SIZE and the default template's printer. A step that fails leaves what
// was settled before.
ResolvedPrintSettings ResolvePrintSettings(const QString& docType, const QString& requestedSize);

// The tenant's active template of the type and size with HTML (default rows first),
// else of the type in any size; "" when there is none. An empty size is the effective
// DEFAULT_PRINT_SIZE, else "A4".
QString GetTemplateHTML(const QString& docType, const QString& paperSize);

// The TemplateID of the tenant's default template of the type and size, active or not;
// 0 when there is none.
int GetDefaultTemplateID(const QString& docType, const QString& paperSize);

// The value of a standard token (mdlPrintKeys::StandardTokens) for the signed-in tenant and
// branch; the company's are the tenant's settings (filled from the sign-up), but for the
// phone, which is the login branch's own where it has one.
QString StandardTokenValue(const QString& token);

// The document's values (in their order), then the standard tokens; an empty COMPANY_
// value is the standard one; what is left between
// double braces is removed. Values are HTML-escaped except markup keys (rows, photos).
QString FillTemplatePlaceholders(const QString& templateHtml, const QString& docType, const PrintData& values);

// The CSS width of a paper size's page ("210mm" for sizes it does not know).
QString PageWidth(const QString& paperSize);
// A paper that is a roll: its page is as long as the document.
bool IsRollPaper(const QString& paperSize);
// The page shell around the filled template.
QString WrapPrintPage(const QString& filledHtml, const QString& paperSize);

// A finished document on its way out: the page written to `filePath` (a temporary file
// the receiver removes when done with it), with the printer settings that apply.
struct PrintJob {
    QString docType;
    QString filePath;
    mdlPrintSettings::PrintSettings settings; // PrinterName: the resolved printer ("" default)
    bool autoPrint = false;                   // straight to the printer, no preview
};
// The forms layer shows or prints jobs; returns the receiver it replaced.
using JobReceiver = std::function<void(const PrintJob&)>;
JobReceiver SetJobReceiver(JobReceiver receiver);

// Fills the template of the document type and paper size and hands the page on: to the
// printer when automatic printing applies, else to the preview. No template, or no
// values (the document was not found): the message, nothing printed. Returns at once.
void PrintDocument(const QString& docType, const QString& paperSize, const PrintData& values);

// Hands a finished page (no template around it) on `paperSize` to the preview under
// `docTag`; false and `error` when it could not be written or shown.
bool PreviewPage(const QString& docTag, const QString& paperSize, const QString& html, QString* error);

} // namespace mdlPrintEngine
