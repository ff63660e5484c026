/*
 * Keeps the current tenant's rows of tbl_PrintTemplate and turns typed text, such as copies or a
 * printer number, into checked values. Each change asks MayManage first, then runs in a
 * db::Transaction and reports through `message`. Saving and SetAsDefault both clear the old
 * default before they mark the new one, so the two steps take effect together or not at all.
 */
#include "mdlPrintTemplate.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlPrintTemplate {

namespace {

const QString kTable = QStringLiteral("tbl_PrintTemplate");

// Measures and description share one entry, so PaperOf and PaperInfo cannot know different sizes.
struct PaperEntry {
    Paper paper;
    const char* info;
};

const QHash<QString, PaperEntry>& Papers()
{
    // The keys are upper case because both lookups upper-case the size first. Measures are twips,
    // 1440 to the inch: A4's 210 mm / 25.4 * 1440 is 11905.5, kept as 11906.
    static const QHash<QString, PaperEntry> papers{
        {QStringLiteral("A4"), {{11906, 16838}, "A4: 210 x 297 mm | Portrait"}},
        {QStringLiteral("A5"), {{8391, 11906}, "A5: 148 x 210 mm | Portrait"}},
        {QStringLiteral("80MM"), {{4536, 99999}, "80mm Thermal Roll | Receipt"}},
        {QStringLiteral("LETTER"), {{12240, 15840}, "Letter: 216 x 279 mm"}},
        {QStringLiteral("A3"), {{16838, 23814}, "A3: 297 x 420 mm"}},
        {QStringLiteral("57MM"), {{3231, 99999}, "57mm Thermal Roll | Label"}},
    };
    return papers;
}

// An empty text, never NULL: the columns hold "" for "none".
QString Text(const QString& text)
{
    // Qt tells a null QString from an empty one; only the null one is replaced here.
    return text.isNull() ? QStringLiteral("") : text;
}

// The result is false in every case, so a caller can write `return Fail(...)`. It reads the
// connection's last error, so nothing else may run on gConn between the failing call and this one.
bool Fail(const QString& prefix, QString* message)
{
    *message = prefix + gConn.LastError();
    return false;
}

// Templates are changed with PRINTTEMPLATE_MANAGE, as their screens ask; otherwise
// `message` is the refusal of `right`.
bool MayManage(mdlPermission::Right right, QString* message)
{
    if (mdlPermission::IsActionAllowed(QStringLiteral("PRINTTEMPLATE_MANAGE")))
        return true;
    *message = mdlPermission::DeniedText(right, QStringLiteral("PRINTTEMPLATE_MANAGE"));
    return false;
}

} // namespace

QStringList RegisterDocTypes()
{
    return {"RECEIPT", "PAYMENT", "BOOKING", "INVOICE", "TICKET", "LEDGER", "TRIAL_BALANCE", "BARCODE", "REPORT"};
}

QStringList PaperSizes()
{
    // Each name here has its entry in Papers(). One added here alone would be given A4's paper and
    // an empty description.
    return {"A4", "A5", "80MM", "LETTER", "A3", "57MM"};
}

Paper PaperOf(const QString& printSize)
{
    const auto it = Papers().constFind(printSize.toUpper());
    return it != Papers().cend() ? it->paper : Paper{11906, 16838};
}

QString PaperInfo(const QString& printSize)
{
    const auto it = Papers().constFind(printSize.toUpper());
    return it != Papers().cend() ? QString::fromLatin1(it->info) : QString();
}

std::optional<int> CopiesFromText(const QString& text)
{
    // The limit is tested on the 64-bit number, before it is narrowed to int: 40000 is refused,
    // while 0 and -3 both become 1.
    const std::optional<qint64> copies = TypedAmount::LeadingWhole(text);
    if (!copies || *copies > kMaxCopies)
        return std::nullopt;
    return *copies < 1 ? 1 : static_cast<int>(*copies);
}

bool LoadTemplateList(QList<TemplateRow>* rows, QString* error)
{
    // Emptied before the query, so a failed read leaves an empty list and not the rows of an
    // earlier load.
    rows->clear();
    // Templates without a type or size lead the list; TemplateID settles the order of rows that
    // are otherwise equal.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT TemplateID, TemplateName, DocType, PrintSize, PrinterName, Copies, IsDefault, IsActive "
                       "FROM tbl_PrintTemplate WHERE TenantID = ? "
                       "ORDER BY DocType NULLS FIRST, PrintSize NULLS FIRST, IsDefault DESC NULLS LAST, TemplateID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    // The values are matched to TemplateRow by position, so a field added or moved there must be
    // added or moved here too.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("TemplateID")), r.Text(QStringLiteral("TemplateName")),
                      r.Text(QStringLiteral("DocType")), r.Text(QStringLiteral("PrintSize")),
                      r.Text(QStringLiteral("PrinterName")), r.Int(QStringLiteral("Copies"), 1),
                      r.Bool(QStringLiteral("IsDefault")), r.Bool(QStringLiteral("IsActive"))});
    return true;
}

// The permission and the fields are checked before the transaction opens, so a refusal on those
// grounds has changed nothing. A templateId of 0 takes the INSERT branch, any other the UPDATE
// branch.
bool SaveTemplate(const TemplateInput& input, QString* message)
{
    if (!MayManage(input.templateId ? mdlPermission::Right::Edit : mdlPermission::Right::Add, message))
        return false;
    const QString name = input.name.trimmed();
    if (name.isEmpty()) {
        *message = QStringLiteral("Enter template name");
        return false;
    }
    if (input.docType.isEmpty()) {
        *message = QStringLiteral("Select doc type");
        return false;
    }
    const std::optional<int> copies = CopiesFromText(input.copiesText);
    if (!copies) {
        *message = QStringLiteral("SaveRecord Error: Copies must be at most %1").arg(kMaxCopies);
        return false;
    }
    const QString printer = Text(input.printerName.trimmed());
    // The message gives one number for both fields, which holds while kNameLength and
    // kPrinterLength are both 200; if one changes, the text has to change with it.
    if (name.size() > kNameLength || printer.size() > kPrinterLength) {
        *message = QStringLiteral("SaveRecord Error: Name and printer hold at most %1 characters").arg(kNameLength);
        return false;
    }
    const QString docType = input.docType.toUpper();
    const QString size = Text(input.printSize.toUpper());
    // An empty or unknown size is stored as it was given, but the paper's width and height stored
    // beside it are A4's.
    const Paper paper = PaperOf(size);

    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(QStringLiteral("SaveRecord Error: "), message);
    // The clearing must come before the row is written: it also hits the template being edited,
    // whose flag the UPDATE below then sets again. In the other order the new default would be
    // cleared at once.
    if (input.isDefault
        && !gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET IsDefault = 0 "
                                         "WHERE TenantID = ? AND DocType = ? AND PrintSize = ?"),
                          {gTenantID, docType, size}))
        return Fail(QStringLiteral("SaveRecord Error: "), message);
    // These nine values follow the first nine columns of both statements below. The UPDATE then
    // appends the id and the tenant for its WHERE, the INSERT only the tenant.
    const QVariantList values{name, docType, size, paper.width, paper.height, printer,
                              *copies, input.isDefault ? 1 : 0, input.isActive ? 1 : 0};
    if (input.templateId != 0) {
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET TemplateName = ?, DocType = ?, PrintSize = ?, "
                                          "PaperWidth = ?, PaperHeight = ?, PrinterName = ?, Copies = ?, IsDefault = ?, "
                                          "IsActive = ? WHERE TemplateID = ? AND TenantID = ?"),
                           values + QVariantList{input.templateId, gTenantID}, nullptr, &changed))
            return Fail(QStringLiteral("SaveRecord Error: "), message);
        // The statement ran but matched no row of this tenant. Returning here skips the commit, so
        // the clearing of the other defaults is not committed either.
        if (changed == 0) {
            *message = QStringLiteral("SaveRecord Error: The template no longer exists");
            return false;
        }
        mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("UPDATE"), input.templateId, input.templateId,
                                   QStringLiteral("Print template updated: ") + name);
        *message = QStringLiteral("Template Updated");
    } else {
        const qint64 id = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_PrintTemplate (TemplateName, DocType, PrintSize, PaperWidth, PaperHeight, "
                           "PrinterName, Copies, IsDefault, IsActive, TenantID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID}, QStringLiteral("TemplateID"));
        // An id of 0 or less stands for a failed insert.
        if (id <= 0)
            return Fail(QStringLiteral("SaveRecord Error: "), message);
        mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("INSERT"), 0, static_cast<int>(id),
                                   QStringLiteral("Print template added: %1 | %2 | %3").arg(name, docType, size));
        *message = QStringLiteral("Template Saved");
    }
    // `message` already holds the success text; if the commit fails, Fail replaces it and the
    // result is false.
    return tx.Commit() || Fail(QStringLiteral("SaveRecord Error: "), message);
}

bool DeleteTemplate(int templateId, QString* message)
{
    if (!MayManage(mdlPermission::Right::Delete, message))
        return false;
    db::Transaction tx(gConn);
    int removed = 0;
    // The checks run from left to right, so the DELETE is not tried when the transaction did not
    // start.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("DELETE FROM tbl_PrintTemplate WHERE TemplateID = ? AND TenantID = ?"),
                          {templateId, gTenantID}, nullptr, &removed))
        return Fail(QStringLiteral("DeleteRecord Error: "), message);
    // A template that is already gone is no error: no audit row is written, and the answer is
    // still "Deleted".
    if (removed > 0)
        mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("DELETE"), templateId, 0,
                                   QStringLiteral("Print template deleted"));
    if (!tx.Commit())
        return Fail(QStringLiteral("DeleteRecord Error: "), message);
    *message = QStringLiteral("Deleted");
    return true;
}

bool SetAsDefault(int templateId, QString* message)
{
    if (!MayManage(mdlPermission::Right::Edit, message))
        return false;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail({}, message);
    // Type and size are read inside the transaction, so the defaults cleared below belong to the
    // row as it is stored at that point.
    const auto rs = gConn.Query(QStringLiteral("SELECT DocType, PrintSize FROM tbl_PrintTemplate "
                                               "WHERE TemplateID = ? AND TenantID = ?"),
                                {templateId, gTenantID});
    if (!rs)
        return Fail({}, message);
    if (rs->Eof()) {
        *message = QStringLiteral("The template no longer exists");
        return false;
    }
    // A stored NULL type or size shares its default with the empty one.
    const QString docType = Text(rs->Text(QStringLiteral("DocType")));
    const QString size = Text(rs->Text(QStringLiteral("PrintSize")));
    // Clear, mark and commit run in this order, and the first failure skips the rest. COALESCE
    // lets a row with a NULL size match the empty text in `size`; a plain comparison with NULL is
    // not true in SQL, and the old default would stay.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET IsDefault = 0 WHERE TenantID = ? "
                                      "AND COALESCE(DocType, '') = ? AND COALESCE(PrintSize, '') = ?"),
                       {gTenantID, docType, size})
        || !gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplate SET IsDefault = 1 WHERE TemplateID = ? AND TenantID = ?"),
                          {templateId, gTenantID})
        || !tx.Commit())
        return Fail({}, message);
    *message = QStringLiteral("Set as default for %1 / %2").arg(docType, size);
    return true;
}

QString PrinterPrompt(const QStringList& printers)
{
    // The empty second entry puts a blank line between the question and the list.
    QStringList lines{QStringLiteral("Select printer number:"), QString()};
    for (int i = 0; i < printers.size(); ++i)
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(printers.at(i));
    return lines.join(u'\n');
}

QString PrinterByAnswer(const QStringList& printers, const QString& answer)
{
    const std::optional<qint64> number = TypedAmount::LeadingWhole(answer);
    // The answer counts from 1 as the prompt does, and the range is tested before the number is
    // narrowed to int. With three printers "3" gives index 2, while 0 and 4 give an empty text.
    if (!number || *number < 1 || *number > printers.size())
        return {};
    return printers.at(static_cast<int>(*number - 1));
}

} // namespace mdlPrintTemplate
