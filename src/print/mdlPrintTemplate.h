#pragma once
// The tenant's print templates as the template register keeps them: the rows, their
// paper, and at most one default per document type and paper size. The template's
// HTML is written by the designer (mdlTemplateDesigner), never here.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlPrintTemplate {

inline constexpr int kNameLength = 200;
inline constexpr int kPrinterLength = 200;
inline constexpr int kMaxCopies = 32767;

// The document types a template is saved under here, in the order offered.
QStringList RegisterDocTypes();
// The paper sizes offered, in order.
QStringList PaperSizes();

struct Paper {
    int width = 0; // twips
    int height = 0;
};
// By the upper-cased size; any other size, empty included, is A4. The rolls are endless (99999).
Paper PaperOf(const QString& printSize);
// "A4: 210 x 297 mm | Portrait" and so on; empty for a size not offered.
QString PaperInfo(const QString& printSize);

// Copies as typed: the number the text begins with (none: 0) to the nearest whole
// number, a half to the even one; below 1 is 1. Nothing above kMaxCopies.
std::optional<int> CopiesFromText(const QString& text);

struct TemplateRow {
    int templateId = 0;
    QString name;
    QString docType;
    QString printSize;
    QString printerName;
    int copies = 1; // 1 when not stored
    bool isDefault = false;
    bool isActive = false;
};

// Every template of the current tenant, active or not, by type and size, the default first.
// False with `error` filled when they cannot be read.
bool LoadTemplateList(QList<TemplateRow>* rows, QString* error);

// The fields of the register as shown, copies as typed.
struct TemplateInput {
    int templateId = 0; // 0: a new template
    QString name;
    QString docType;
    QString printSize;
    QString printerName;
    QString copiesText;
    bool isDefault = false;
    bool isActive = true;
};

// Saving, deleting and setting the default need PRINTTEMPLATE_MANAGE ("Add/Edit/Delete
// Permission Denied" otherwise).
// Refuses a nameless or typeless template and copies above kMaxCopies; otherwise writes,
// in one transaction, the clearing of the other defaults of its type and size (when it
// is the default), the row and its audit row. `message` is what to show: "Template
// Saved", "Template Updated", or the refusal or error. True when saved.
bool SaveTemplate(const TemplateInput& input, QString* message);

// Removes the template with its audit row; `message` is "Deleted" or the error.
bool DeleteTemplate(int templateId, QString* message);

// Makes the template the only default of its stored type and size (what is shown but not
// saved does not count). `message` is "Set as default for TYPE / SIZE" or the error.
bool SetAsDefault(int templateId, QString* message);

// The printer choice by number: the prompt listing the printers from 1, and the printer
// an answer names (empty when it names none).
QString PrinterPrompt(const QStringList& printers);
QString PrinterByAnswer(const QStringList& printers, const QString& answer);

} // namespace mdlPrintTemplate
