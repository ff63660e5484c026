/*
 * Finds the stored template for a document type and size and turns it into print settings.
 * GetPrintSettings searches by type and size, then by type alone, and last falls back to the
 * struct's defaults with the printer set for that size. PaperOf and FindPrinter are plain lookups
 * without database access, for the paper code of a size and the position of a printer in a list.
 */
#include "mdlPrintSettings.h"
#include "mdlSettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>
#include <limits>

namespace mdlPrintSettings {

namespace {

// The tenant's active templates of a type (and size, when given), default ones first.
std::optional<db::Recordset> FindTemplate(const QString& docType, const QString& printSize)
{
    QString sql = QStringLiteral("SELECT TemplateName, DocType, PrintSize, PaperWidth, PaperHeight, PrinterName, Copies, "
                                 "IsDefault FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ? AND IsActive = 1");
    QVariantList params{gTenantID, docType};
    if (!printSize.isEmpty()) {
        sql += QStringLiteral(" AND PrintSize = ?");
        params << printSize;
    }
    // NULLS LAST keeps a row without an IsDefault value from ranking above the default template;
    // TemplateID settles ties, so the same row is picked each time.
    sql += QStringLiteral(" ORDER BY IsDefault DESC NULLS LAST, TemplateID LIMIT 1");
    return gConn.Query(sql, params);
}

} // namespace

bool GetPrintSettings(const QString& docType, const QString& printSize, PrintSettings* record)
{
    QString size = printSize;
    if (size.isEmpty())
        size = mdlSettings::GetEffectiveSetting(QStringLiteral("DEFAULT_PRINT_SIZE"), gUserID, gBranchID);
    if (size.isEmpty())
        size = QStringLiteral("A4");
    const QString type = docType.toUpper();
    size = size.toUpper();

    auto rs = FindTemplate(type, size);
    // Only an empty result widens the search to any size. A failed read is not retried and returns
    // false below with `record` untouched.
    if (rs && rs->Eof())
        rs = FindTemplate(type, {});
    if (!rs)
        return false;
    if (rs->Eof()) {
        *record = PrintSettings{};
        record->DocType = type;
        record->PrintSize = size;
        record->PrinterName = mdlSettings::GetPrinterNameSetting(size);
        return false;
    }
    record->TemplateName = rs->Text(QStringLiteral("TemplateName"));
    record->DocType = rs->Text(QStringLiteral("DocType"));
    record->PrintSize = rs->Text(QStringLiteral("PrintSize"));
    record->PaperWidth = rs->Int(QStringLiteral("PaperWidth"), kA4WidthTwips);
    record->PaperHeight = rs->Int(QStringLiteral("PaperHeight"), kA4HeightTwips);
    record->PrinterName = rs->Text(QStringLiteral("PrinterName"));
    // Read as 64 bits so that the range is tested before narrowing: 40000 would otherwise turn
    // into -25536 copies. On such a value the fields above are already filled.
    const qint64 copies = rs->Int64(QStringLiteral("Copies"), 1);
    if (copies < std::numeric_limits<qint16>::min() || copies > std::numeric_limits<qint16>::max())
        return false;
    record->Copies = static_cast<qint16>(copies);
    record->IsDefault = rs->Bool(QStringLiteral("IsDefault"));
    // This is the size of the template found, not the one asked for: a request for A5 answered by
    // an A4 template gets the A4 printer.
    if (record->PrinterName.isEmpty())
        record->PrinterName = mdlSettings::GetPrinterNameSetting(record->PrintSize);
    return true;
}

std::optional<Paper> PaperOf(const QString& printSize)
{
    static const QHash<QString, Paper> kPapers{
        {QStringLiteral("A4"), {9}},     {QStringLiteral("A5"), {11}},    {QStringLiteral("A6"), {70}},
        {QStringLiteral("LETTER"), {1}}, {QStringLiteral("A3"), {8}},
        {QStringLiteral("80MM"), {kUserDefinedPaper}}, {QStringLiteral("57MM"), {kUserDefinedPaper}},
    };
    const auto it = kPapers.constFind(printSize.toUpper());
    return it != kPapers.cend() ? std::optional<Paper>(*it) : std::nullopt;
}

int FindPrinter(const QStringList& deviceNames, const QString& printerName)
{
    // Needed because every string contains the empty one: without this test an empty name would
    // pick the first printer.
    if (printerName.isEmpty())
        return -1;
    for (int i = 0; i < deviceNames.size(); ++i)
        if (deviceNames.at(i).contains(printerName, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace mdlPrintSettings
