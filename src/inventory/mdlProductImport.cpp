#include "mdlProductImport.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "services/mdlCsvRead.h"
#include "services/mdlPermission.h"
#include <QFile>
#include <QSet>
#include <limits>

namespace mdlProductImport {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kImportColumns = 7;
constexpr int kProgressEvery = 500;

struct TextColumn {
    const char* name;
    int maxLength;
};
// Code, Name, Category, UOM as stored.
const TextColumn kTextColumns[] = {{"Code", 50}, {"Name", 255}, {"Category", 100}, {"UOM", 20}};

struct ImportRow {
    QString code;
    QString name;
    QString category;
    QString unit = QStringLiteral("PCS"); // an absent column; an empty one stays empty
    Currency purchasePrice;
    Currency salesPrice;
    int reorderLevel = 0;
};

bool HoldsControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The number of a present field; an empty field is 0. False with the reason when it is none.
bool ReadAmount(const QString& field, const char* column, Currency& out, QString* problem)
{
    if (field.isEmpty())
        return true;
    const std::optional<Currency> value = TypedAmount::Whole(field);
    if (!value) {
        *problem = QStringLiteral("%1 is not a number: %2").arg(QLatin1String(column), field.left(40));
        return false;
    }
    out = *value;
    return true;
}

// The row of a record's fields; empty with the reason when a field does not fit.
std::optional<ImportRow> ReadRow(const QStringList& raw, QString* problem)
{
    if (raw.size() < 2) {
        *problem = QStringLiteral("too few columns (Code and Name at least)");
        return std::nullopt;
    }
    if (raw.size() > kImportColumns) {
        *problem = QStringLiteral("too many columns (%1, at most %2)").arg(raw.size()).arg(kImportColumns);
        return std::nullopt;
    }
    QStringList fields;
    for (const QString& field : raw)
        fields << field.trimmed();
    for (int i = 0; i < fields.size(); ++i) {
        if (HoldsControlCharacter(fields.at(i))) {
            *problem = QStringLiteral("a field holds a line break or another control character");
            return std::nullopt;
        }
        if (i < static_cast<int>(std::size(kTextColumns)) && fields.at(i).size() > kTextColumns[i].maxLength) {
            *problem = QStringLiteral("%1 is longer than %2 characters")
                           .arg(QLatin1String(kTextColumns[i].name))
                           .arg(kTextColumns[i].maxLength);
            return std::nullopt;
        }
    }
    ImportRow row;
    row.code = fields.at(0);
    row.name = fields.at(1);
    row.category = fields.value(2);
    if (fields.size() > 3)
        row.unit = fields.at(3);
    Currency reorder;
    if (!ReadAmount(fields.value(4), "PurchasePrice", row.purchasePrice, problem)
        || !ReadAmount(fields.value(5), "SalesPrice", row.salesPrice, problem)
        || !ReadAmount(fields.value(6), "ReorderLevel", reorder, problem))
        return std::nullopt;
    const Currency whole = reorder.Round(0);
    if (whole > Currency::FromUnits(std::numeric_limits<int>::max())
        || whole < Currency::FromUnits(std::numeric_limits<int>::min())) {
        *problem = QStringLiteral("ReorderLevel is out of range");
        return std::nullopt;
    }
    row.reorderLevel = static_cast<int>(whole.Raw() / 10000);
    return row;
}

bool IsBlank(const mdlCsvRead::Record& record)
{
    for (const QString& field : record.fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

bool IsHeader(const mdlCsvRead::Record& record)
{
    return record.fields.value(0).trimmed().compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0;
}

// The tenant's product codes, active or not, upper-cased.
std::optional<QSet<QString>> ExistingCodes(QString* error)
{
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT ProductCode FROM tbl_Product WHERE TenantID = ? AND ProductCode IS NOT NULL"),
        {gTenantID}, error);
    if (!rs)
        return std::nullopt;
    QSet<QString> codes;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        codes.insert(r.Text(QStringLiteral("ProductCode")).toUpper());
    return codes;
}

int Fail(QString& log, const QString& error)
{
    log = QStringLiteral("Import error: ") + error;
    return 0;
}

} // namespace

int ImportProductsFromCsv(const QString& path, QString& log, const ImportProgress& progress)
{
    log.clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_ADD")))
        return Fail(log, QStringLiteral("You don't have permission to add products"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(log, file.errorString());
    const mdlCsvRead::Result csv = mdlCsvRead::Parse(file.readAll());
    file.close();
    if (!csv.ok)
        return Fail(log, csv.error);

    QString error;
    db::Transaction transaction(gConn);
    if (!transaction.Active())
        return Fail(log, gConn.LastError());
    std::optional<QSet<QString>> codes = ExistingCodes(&error);
    if (!codes)
        return Fail(log, error);
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_Product (ProductCode, ProductName, Category, UnitOfMeasure, PurchasePrice, SalesPrice, "
        "ReorderLevel, TenantID, IsActive, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
    const QString now = db::NowText();
    int imported = 0;
    int skipped = 0;
    QString errors;
    const int total = static_cast<int>(csv.records.size());
    for (int i = 0; i < total; ++i) {
        if (progress && i % kProgressEvery == 0)
            progress(i, total);
        const mdlCsvRead::Record& record = csv.records.at(i);
        if ((i == 0 && IsHeader(record)) || IsBlank(record))
            continue;
        QString problem;
        const std::optional<ImportRow> row = ReadRow(record.fields, &problem);
        if (!row || row->name.isEmpty() || row->code.isEmpty()) {
            ++skipped;
            errors += !row                 ? QStringLiteral("Line %1: %2: ").arg(record.lineNumber).arg(problem)
                      : row->name.isEmpty() ? QStringLiteral("Empty name skipped: ")
                                            : QStringLiteral("Empty code skipped: ");
            errors += record.text.left(200) + kCrLf;
            continue;
        }
        const QString key = row->code.toUpper();
        if (codes->contains(key)) {
            ++skipped;
            continue;
        }
        if (!gConn.Execute(insert,
                           {row->code, row->name, row->category, row->unit, QVariant::fromValue(row->purchasePrice),
                            QVariant::fromValue(row->salesPrice), row->reorderLevel, gTenantID, gUserID, now},
                           &error))
            return Fail(log, QStringLiteral("line %1: %2").arg(record.lineNumber).arg(error));
        codes->insert(key);
        ++imported;
    }
    if (!transaction.Commit())
        return Fail(log, gConn.LastError());
    if (progress)
        progress(total, total);
    log = QStringLiteral("Imported %1 products. Skipped %2 (duplicates or empty).").arg(imported).arg(skipped);
    if (!errors.isEmpty())
        log += kCrLf + kCrLf + QStringLiteral("Errors:") + kCrLf + errors;
    return imported;
}

} // namespace mdlProductImport
