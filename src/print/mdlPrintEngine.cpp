/*
 * Takes a document's values to a printable page and hands it over as a job. Printing settles
 * paper, printer and copies first, fetches the template for that paper, fills its placeholders,
 * wraps the result in a styled page, writes it to a file and calls the registered receiver.
 * Settings and templates are looked up for the tenant, branch and user of the session. A receiver
 * must be registered before anything is printed or previewed, as otherwise the job ends with an
 * error.
 */
#include "mdlPrintEngine.h"
#include "mdlPrintFiles.h"
#include "mdlPrintKeys.h"
#include "mdlPrintPieces.h"
#include "mdlPrintValues.h"
#include "mdlTemplateFill.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"
#include <QDateTime>
#include <QHash>
#include <QLocale>

namespace mdlPrintEngine {

namespace {

const QString kDefaultPrintSizeKey = QStringLiteral("DEFAULT_PRINT_SIZE");

QString EffectivePrintSetting(const QString& key)
{
    return mdlSettings::GetEffectiveSetting(key, gUserID, gBranchID);
}

// The size asked for wins, then the DEFAULT_PRINT_SIZE setting, then A4, so the result is never
// empty.
QString PrintSizeOrDefault(const QString& size)
{
    if (!size.isEmpty())
        return size;
    const QString configured = EffectivePrintSetting(kDefaultPrintSizeKey);
    return configured.isEmpty() ? QStringLiteral("A4") : configured;
}

// A column of the login branch's row; empty without a branch.
QString CurrentBranchText(const QString& column)
{
    if (gBranchID <= 0)
        return {};
    // The column name is put into the SQL text, since a placeholder cannot stand for one; callers
    // must pass a fixed name. NZ turns a missing value into an empty string.
    return NZ(ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Branch WHERE TenantID = ? AND BranchID = ?").arg(column),
                         {gTenantID, gBranchID}),
              QString())
        .toString();
}

} // namespace

QString StandardTokenValue(const QString& token)
{
    // Month names and AM/PM are formatted in English whatever the machine's locale, as in
    // "05-Mar-2025" and "02:07 PM".
    const QLocale english(QLocale::English);
    const QDateTime now = QDateTime::currentDateTime();
    if (token == QLatin1String("COMPANY_NAME"))
        return mdlSettings::GetSetting(QStringLiteral("COMPANY_NAME"), 0);
    if (token == QLatin1String("COMPANY_ADDRESS"))
        return mdlSettings::GetSetting(QStringLiteral("COMPANY_ADDRESS"), 0);
    if (token == QLatin1String("COMPANY_PHONE")) {
        // What a branch prints its customers call: its own number, else the business's.
        const QString branchPhone = CurrentBranchText(QStringLiteral("Phone")).trimmed();
        // The phone was trimmed above, so one of blanks alone also falls back to the owner's.
        return branchPhone.isEmpty() ? mdlSettings::GetSetting(QStringLiteral("OWNER_PHONE"), 0) : branchPhone;
    }
    if (token == QLatin1String("COMPANY_EMAIL"))
        return mdlSettings::GetSetting(QStringLiteral("OWNER_EMAIL"), 0);
    if (token == QLatin1String("BRANCH_NAME"))
        return CurrentBranchText(QStringLiteral("BranchName"));
    if (token == QLatin1String("PRINT_DATE"))
        return english.toString(now.date(), QStringLiteral("dd-MMM-yyyy"));
    if (token == QLatin1String("PRINT_TIME"))
        return english.toString(now.time(), QStringLiteral("hh:mm AP"));
    if (token == QLatin1String("PRINT_USER"))
        return gUsername;
    if (token == QLatin1String("APP_FOOTER"))
        return mdlSettings::GetGlobalSetting(QStringLiteral("APP_FOOTER"));
    // Built from the two tokens themselves, so a change to either format carries over here.
    if (token == QLatin1String("GEN_DATE"))
        return StandardTokenValue(QStringLiteral("PRINT_DATE")) + QLatin1Char(' ')
               + StandardTokenValue(QStringLiteral("PRINT_TIME"));
    // An unknown token looks the same as a standard one without a value. Callers that must tell
    // them apart ask mdlPrintKeys::StandardTokens first, as the fill does.
    return {};
}

namespace {

JobReceiver& JobReceiverSlot()
{
    // Created on first call, so it exists whenever another part of the program registers a
    // receiver, even during static initialisation. The reference lets SetJobReceiver replace the
    // stored function in place.
    static JobReceiver receiver;
    return receiver;
}

} // namespace

void PrintData::Add(const QString& key, const QString& value)
{
    // A key added again keeps its place and takes the new value, so Add creates no duplicates.
    // Keys are compared case-sensitively.
    for (auto& item : m_items)
        if (item.first == key) {
            item.second = value;
            return;
        }
    m_items.append({key, value});
}

QString PrintData::Value(const QString& key) const
{
    for (const auto& item : m_items)
        if (item.first == key)
            return item.second;
    // A missing key and an empty value answer alike; Contains tells them apart, and
    // FillTemplatePlaceholders depends on that difference.
    return {};
}

bool PrintData::Contains(const QString& key) const
{
    for (const auto& item : m_items)
        if (item.first == key)
            return true;
    return false;
}

QStringList PrintData::Keys() const
{
    QStringList keys;
    for (const auto& item : m_items)
        keys << item.first;
    return keys;
}

ResolvedPrintSettings ResolvePrintSettings(const QString& docType, const QString& requestedSize)
{
    // Starts from the requested size, no printer, no automatic printing and 0 copies, where 0
    // means that no number was named.
    ResolvedPrintSettings resolved{requestedSize, {}, false, 0};
    const QString type = docType.toUpper();

    if (gBranchID > 0) {
        // The branch's own row sorts before a shared one with a null or 0 branch, and the lowest
        // OverrideID decides between equals. One row is used whole: a blank printer in the
        // branch's row is not filled from the shared row.
        auto rs = gConn.Query(QStringLiteral("SELECT PrintSize, PrinterName, Copies, AutoPrint FROM tbl_PrintTemplateOverride "
                                             "WHERE TenantID = ? AND DocType = ? "
                                             "AND (BranchID = ? OR BranchID IS NULL OR BranchID = 0) "
                                             "ORDER BY CASE WHEN BranchID = ? THEN 0 ELSE 1 END, OverrideID LIMIT 1"),
                              {gTenantID, type, gBranchID, gBranchID});
        // The override's size counts just when none was requested. Asked for A5 with an override
        // of 80MM on printer X, the result is A5 on printer X, returned at once.
        if (rs && !rs->Eof()) {
            if (resolved.paperSize.isEmpty())
                resolved.paperSize = rs->Text(QStringLiteral("PrintSize"));
            resolved.printerName = rs->Text(QStringLiteral("PrinterName"));
            resolved.autoPrint = rs->Bool(QStringLiteral("AutoPrint"));
            // A negative number becomes 0, which PrintDocument takes as leaving the template's
            // copies in place.
            resolved.copies = qMax(0, rs->Int(QStringLiteral("Copies")));
            // An override that settles the size decides printer and printing alone.
            if (!resolved.paperSize.isEmpty())
                return resolved;
        }
    }

    // Reached without a branch, without an override row, after a failed read, or when neither
    // request nor override named a size. The setting can switch automatic printing on but does not
    // switch off what an override turned on.
    const QString behaviour = EffectivePrintSetting(QStringLiteral("PRINT_BEHAVIOR_") + type);
    if (behaviour.trimmed().toUpper() == QLatin1String("AUTO_PRINT"))
        resolved.autoPrint = true;
    // Must come before the printer lookup below, which searches by the final size.
    resolved.paperSize = PrintSizeOrDefault(resolved.paperSize);
    if (resolved.printerName.isEmpty()) {
        // The printer of the default template for this type and size serves when the override
        // named none. If this finds nothing, the name stays empty.
        auto rs = gConn.Query(QStringLiteral("SELECT PrinterName FROM tbl_PrintTemplate WHERE TenantID = ? "
                                             "AND DocType = ? AND PrintSize = ? AND IsDefault = 1 AND IsActive = 1 "
                                             "ORDER BY TemplateID LIMIT 1"),
                              {gTenantID, type, resolved.paperSize.toUpper()});
        if (rs && !rs->Eof())
            resolved.printerName = rs->Text(QStringLiteral("PrinterName"));
    }
    return resolved;
}

QString GetTemplateHTML(const QString& docType, const QString& paperSize)
{
    // The %1 takes either the size condition or nothing, so both searches share the other rules.
    // Rows without HTML are passed over, so a blank default template does not hide a usable one.
    // Default templates come first, then the lowest TemplateID.
    const QString select = QStringLiteral("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ? "
                                          "AND IsActive = 1 AND HTMLContent IS NOT NULL AND HTMLContent <> '' %1"
                                          "ORDER BY IsDefault DESC NULLS LAST, TemplateID LIMIT 1");
    const QVariantList params{gTenantID, docType.toUpper()};
    auto rs = gConn.Query(select.arg(QStringLiteral("AND PrintSize = ? ")),
                          params + QVariantList{PrintSizeOrDefault(paperSize).toUpper()});
    // The search over all sizes follows a successful read that found no row. A failed read is not
    // retried and ends as an empty string, which callers treat as a missing template. With no A6
    // template but an A4 one, a request for A6 therefore answers the A4 text.
    if (rs && rs->Eof())
        rs = gConn.Query(select.arg(QString()), params);
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("HTMLContent")) : QString();
}

int GetDefaultTemplateID(const QString& docType, const QString& paperSize)
{
    // Answers 0 when there is no default. The size is used as given: unlike in GetTemplateHTML, an
    // empty one is not replaced by the configured size.
    return NZ(ExecScalar(QStringLiteral("SELECT TemplateID FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ? "
                                        "AND PrintSize = ? AND IsDefault = 1 ORDER BY TemplateID LIMIT 1"),
                         {gTenantID, docType.toUpper(), paperSize.toUpper()}),
              0)
        .toInt();
}

QString FillTemplatePlaceholders(const QString& templateHtml, const QString& /*docType*/, const PrintData& values)
{
    // A standard value is read from the settings once, for both the pieces it empties and its placeholder.
    QHash<QString, QString> standard;
    // Filled on demand, since a value such as COMPANY_PHONE can cost a branch query: a template
    // that names it five times runs that query once. The cache lives for one fill, so the next
    // document sees changed settings.
    const auto standardValue = [&](const QString& key) {
        auto it = standard.constFind(key);
        if (it == standard.cend())
            it = standard.insert(key, StandardTokenValue(key));
        return *it;
    };
    // The business is the tenant's whatever the document: a builder that has no value for it leaves it to Settings.
    const auto valueOf = [&](const QString& key) {
        // A blank COMPANY_NAME from the builder is replaced by the setting, while a blank
        // PARTY_NAME stays blank: the key needs both the COMPANY_ prefix and a place among the
        // standard tokens.
        const QString value = values.Value(key);
        return value.trimmed().isEmpty() && key.startsWith(QLatin1String("COMPANY_"))
                && mdlPrintKeys::StandardTokens().contains(key)
            ? standardValue(key)
            : value;
    };
    // Tells DropEmptyPieces whether a key has nothing to show. A key that is neither supplied nor
    // standard counts as empty. Using valueOf here keeps a piece whose blank company value is
    // about to be filled from the settings.
    const auto isEmpty = [&](const QString& key) {
        if (values.Contains(key))
            return valueOf(key).trimmed().isEmpty();
        return !mdlPrintKeys::StandardTokens().contains(key) || standardValue(key).trimmed().isEmpty();
    };
    // The document's own keys win over the standard tokens of the same names.
    return mdlTemplateFill::Fill(mdlPrintPieces::DropEmptyPieces(templateHtml, isEmpty),
                                 [&](const QString& key) -> std::optional<QString> {
                                     // Markup keys go in verbatim, so their builder must have
                                     // escaped any text inside them, as the ledger statement does
                                     // with its note row. Everything else is escaped: a name "A &
                                     // B" arrives as "A &amp; B".
                                     if (values.Contains(key))
                                         return mdlPrintKeys::IsMarkupKey(key) ? values.Value(key)
                                                                               : mdlPrintValues::EscapeHtml(valueOf(key));
                                     if (mdlPrintKeys::StandardTokens().contains(key))
                                         return mdlPrintValues::EscapeHtml(standardValue(key));
                                     // Marks the key as unknown, which is different from a known
                                     // key with an empty value.
                                     return std::nullopt;
                                 });
}

QString PageWidth(const QString& paperSize)
{
    // Keys are in upper case and the argument is raised to match, so "a6" gives 105mm. An unlisted
    // size gets the width of A4.
    static const QHash<QString, QString> widths{
        {QStringLiteral("A4"), QStringLiteral("210mm")},     {QStringLiteral("A5"), QStringLiteral("148mm")},
        {QStringLiteral("80MM"), QStringLiteral("80mm")},    {QStringLiteral("57MM"), QStringLiteral("57mm")},
        {QStringLiteral("LETTER"), QStringLiteral("216mm")}, {QStringLiteral("A3"), QStringLiteral("297mm")},
        {QStringLiteral("A6"), QStringLiteral("105mm")},
    };
    return widths.value(paperSize.toUpper(), QStringLiteral("210mm"));
}

bool IsRollPaper(const QString& paperSize)
{
    // A size that PaperOf does not know counts as a sheet, so WrapPrintPage gives it the 10mm
    // padding and leaves out the roll rules.
    const std::optional<mdlPrintSettings::Paper> paper = mdlPrintSettings::PaperOf(paperSize);
    return paper && paper->code == mdlPrintSettings::kUserDefinedPaper;
}

// The filled HTML is inserted unescaped into the div of class "page", which the padding and roll
// rules address. Values must therefore be escaped before this step. The roll rules come last in
// the style block, so that at equal weight they win over the general th and td padding.
QString WrapPrintPage(const QString& filledHtml, const QString& paperSize)
{
    // The platform's own sans-serif family stands for the fonts a machine may lack.
    return QStringLiteral("<html><head><meta charset='UTF-8'><style>"
                          "* { margin:0; padding:0; box-sizing:border-box; }"
                          "body { font-family:sans-serif; font-size:10pt;       width:")
           + PageWidth(paperSize)
           + QStringLiteral("; margin:auto; background:white; }"
                            ".page { padding:")
           + (IsRollPaper(paperSize) ? QStringLiteral("3mm 4mm") : QStringLiteral("10mm"))
           + QStringLiteral("; }"
                            ".company-name { font-size:18pt; font-weight:bold; color:#003366; }"
                            ".company-info { font-size:9pt; color:#555; margin-top:2mm; }"
                            ".doc-title { font-size:14pt; font-weight:bold; text-align:center;"
                            "             color:#003366; margin:5mm 0; }"
                            ".label { font-weight:bold; color:#333; }"
                            ".amount, .qty { text-align:right; }"
                            ".highlight { background:#fff3cd; padding:2mm; font-weight:bold; }"
                            "table { width:100%; border-collapse:collapse; margin:4mm 0; }"
                            "th { background:#003366; color:white; padding:2mm 3mm;"
                            "     font-size:9pt; text-align:left; }"
                            "td { padding:2mm 3mm; border-bottom:1px solid #e0e8f0; font-size:9pt; }"
                            // Stripes go under the cells: a row or cell with a band of its own keeps it.
                            "tr:nth-child(even) { background:#f2f6fc; }"
                            ".total-row td { font-weight:bold; background:#003366 !important;"
                            "                color:white; font-size:10pt; }"
                            ".footer { margin-top:8mm; text-align:center; font-size:8pt;"
                            "          color:#666; border-top:1px solid #ddd; padding-top:3mm; }"
                            "@media print { body { margin:0; } .no-print { display:none; } }")
           // A roll is narrow: a body laid out for a wider roll shrinks to it, and cells keep
           // their width for the text, so an item's name is not broken word by word.
           + (IsRollPaper(paperSize) ? QStringLiteral(".page > div { max-width:100%; }"
                                                      "th, td { padding:0.5mm 1mm; }")
                                     : QString())
           + QStringLiteral("</style></head><body><div class='page'>")
           + filledHtml + QStringLiteral("</div></body></html>");
}

namespace {

// Writes the page to a file of its own and hands the job to the receiver, which removes it.
bool HandPrintJobOn(PrintJob job, const QString& page, QString* error)
{
    // The job is passed by value, so the path is set on this copy and the caller's job stays
    // without one. An empty path means the write failed.
    job.filePath = mdlPrintFiles::WriteDocumentFile(QStringLiteral("erp_") + job.docType + QLatin1Char('_'), page, error);
    if (job.filePath.isEmpty())
        return false;
    // Without a receiver nobody would remove the file just written, so it is deleted here. The
    // caller must pass a valid error pointer, as it is written to directly.
    if (!JobReceiverSlot()) {
        mdlPrintFiles::RemoveDocumentFile(job.filePath);
        *error = QStringLiteral("there is no document window to show it.");
        return false;
    }
    JobReceiverSlot()(job);
    return true;
}

} // namespace

JobReceiver SetJobReceiver(JobReceiver receiver)
{
    // Returns the receiver that was registered before, so a caller can put it back later. Passing
    // an empty one makes later jobs fail with the message about the missing document window.
    return std::exchange(JobReceiverSlot(), std::move(receiver));
}

void PrintDocument(const QString& docType, const QString& paperSize, const PrintData& values)
{
    const ResolvedPrintSettings resolved = ResolvePrintSettings(docType, paperSize);
    // Uses the resolved size, not the requested one, so template, page width and job settings
    // refer to the same paper.
    const QString templateHtml = GetTemplateHTML(docType, resolved.paperSize);
    // Tested before the values, so a missing template is reported even when the document was not
    // found either.
    if (templateHtml.isEmpty()) {
        MsgBox(QStringLiteral("No HTML template found for ") + docType + QStringLiteral(" / ") + resolved.paperSize
                   + QStringLiteral("\r\nGo to System -> Print Templates, design and save a template first."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Builders answer nothing for a document that is not found or not the tenant's.
    if (values.IsEmpty()) {
        MsgBox(QStringLiteral("Document not found. Nothing to print."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString page =
        WrapPrintPage(FillTemplatePlaceholders(templateHtml, docType, values), resolved.paperSize);

    PrintJob job;
    job.docType = docType;
    // Paper comes from the template; printer and copies are the ones resolved above, the
    // template's copies when the settings name none.
    mdlPrintSettings::GetPrintSettings(docType, resolved.paperSize, &job.settings);
    // These assignments must follow GetPrintSettings, which fills the same structure and would
    // overwrite them. The printer is replaced even by an empty name, while copies are replaced
    // just above 0: 3 resolved copies print 3, and 0 keeps the template's number.
    job.settings.PrintSize = resolved.paperSize.toUpper();
    job.settings.PrinterName = resolved.printerName;
    if (resolved.copies > 0)
        job.settings.Copies = static_cast<qint16>(resolved.copies);
    job.autoPrint = resolved.autoPrint;
    QString error;
    if (!HandPrintJobOn(job, page, &error))
        MsgBox(QStringLiteral("PrintDocument Error: ") + error);
}

// The HTML goes out as given, without template, fill or wrapping, so the caller must supply a
// finished page. No print settings are looked up, and a failure is returned through `error` rather
// than shown in a message box.
bool PreviewPage(const QString& docTag, const QString& paperSize, const QString& html, QString* error)
{
    PrintJob job;
    job.docType = docTag;
    job.settings.PrintSize = paperSize.toUpper();
    return HandPrintJobOn(job, html, error);
}

} // namespace mdlPrintEngine
