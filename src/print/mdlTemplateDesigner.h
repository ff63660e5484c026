#pragma once
// What the template designer window reads and writes: the designer page's address and
// the designed HTML of one template of the current tenant.
#include "print/mdlPrintEngine.h"
#include <QString>
#include <QUrl>
#include <optional>

namespace mdlTemplateDesigner {

// The page shipped with the program: an editable canvas, the element pageCanvas.
QUrl BuiltInPage();
bool IsBuiltInPage(const QUrl& address);

// The designer page for a template: the TEMPLATE_DESIGNER_URL setting (the built-in page
// when it is empty) with the tenant, template, document type and size as URL-encoded
// query values tid, template, doctype and size. Any address but the built-in page must
// be https: nothing, with `error` filled, otherwise.
std::optional<QUrl> DesignerAddress(int templateId, const QString& docType, const QString& printSize,
                                    QString* error);

// The stored HTML of the current tenant's template; empty when it has none.
QString StoredHtml(int templateId);

// True when the canvas holds nothing or spaces only (line breaks and tabs are content).
bool IsBlankCanvas(const QString& html);

// Needs PRINTTEMPLATE_MANAGE. Stores the HTML unchanged as the template's body, with its
// audit row, in one transaction; nothing else of the row changes. `message` is
// "Template saved successfully!", "Access Denied" or the error.
bool SaveDesignedHtml(int templateId, const QString& docType, const QString& printSize, const QString& html,
                      QString* message);

// The sample values the preview fills a template with.
mdlPrintEngine::PrintData PreviewSampleData();

// The page the preview shows: the template printing would use for the type and size
// (the tenant's default first, else one of the type in any size; not necessarily the one
// being designed) filled with the sample values. Empty when the type has no template with HTML.
QString PreviewPage(const QString& docType, const QString& printSize);

} // namespace mdlTemplateDesigner
