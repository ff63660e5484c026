/*
 * Reads a product list from a CSV file and brings it into the tenant's products in one
 * transaction. The file is parsed and its decimal mark settled first; then each record goes
 * through ReadRow and is added, used to change the prices of a stored product, kept as it is, or
 * refused. A refused row is noted and the import goes on, while a database error ends it through
 * Fail before the commit. The log collects a line for each row that was not simply added, under a
 * summary of the four counts.
 */
#include "mdlProductImport.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBarcodeHolder.h"
#include "inventory/mdlProductMaster.h"
#include "services/mdlCsvRead.h"
#include "services/mdlPermission.h"
#include <QFile>
#include <QHash>
#include <algorithm>
#include <limits>

namespace mdlProductImport {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// In file order: code, name, category, unit, purchase price, sales price, reorder level. ReadRow
// and DecimalComma address them by index.
constexpr int kImportColumns = 7;
// Records between two progress calls.
constexpr int kProgressEvery = 500;

// The position in kTextColumns is the field's index in the record, so the entries must keep the
// file's order.
struct TextColumn {
    const char* name;
    int maxLength;
};
// Code, Name, Category, UOM as stored.
const TextColumn kTextColumns[] = {{"Code", 50}, {"Name", 255}, {"Category", 100}, {"UOM", 20}};

// One record after its checks. Fields the record leaves out keep the defaults given here.
struct ImportRow {
    QString code;
    QString name;
    QString category;
    QString unit = QStringLiteral("PCS"); // an absent column; an empty one stays empty
    Currency purchasePrice;
    Currency salesPrice;
    bool pricesGiven[2] = {false, false}; // purchase, sales: an empty field keeps a stored product's price
    int reorderLevel = 0;
};

bool HoldsControlCharacter(const QString& text)
{
    // Tabs and line breaks fall below 0x20, and 0x7F is the delete character. ReadRow trims first,
    // so only those inside a text are caught.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The number of a present field (its decimal comma read as a point in a file that writes them);
// an empty field is 0. False with the reason when it is none, or below zero, as the product screen
// refuses it.
bool ReadAmount(const QString& field, const char* column, bool decimalComma, Currency& out, QString* problem)
{
    // `out` is not touched, so the zero the caller started with stands.
    if (field.isEmpty())
        return true;
    // With a decimal comma "12,50" becomes "12.50". A second comma becomes a second point as well,
    // and the text has to pass as one number afterwards.
    const QString number = decimalComma ? QString(field).replace(QLatin1Char(','), QLatin1Char('.')) : field;
    const std::optional<Currency> value = TypedAmount::Whole(number);
    // The field is cut to 40 characters so that a stray long text cannot flood the log.
    if (!value) {
        *problem = QStringLiteral("%1 is not a number: %2").arg(QLatin1String(column), field.left(40));
        return false;
    }
    if (*value < Currency()) {
        *problem = mdlProductMaster::BelowZeroText(column);
        return false;
    }
    out = *value;
    return true;
}

// The row of a record's fields; empty with the reason when a field does not fit.
std::optional<ImportRow> ReadRow(const QStringList& raw, bool decimalComma, QString* problem)
{
    if (raw.size() < 2) {
        *problem = QStringLiteral("too few columns (Code and Name at least)");
        return std::nullopt;
    }
    // Empty fields count too: a row that ends in extra separators is refused, not cut to seven.
    if (raw.size() > kImportColumns) {
        *problem = QStringLiteral("too many columns (%1, at most %2)").arg(raw.size()).arg(kImportColumns);
        return std::nullopt;
    }
    // Trimming comes before the length tests, so padding around a value does not count against its
    // limit.
    QStringList fields;
    for (const QString& field : raw)
        fields << field.trimmed();
    for (int i = 0; i < fields.size(); ++i) {
        if (HoldsControlCharacter(fields.at(i))) {
            *problem = QStringLiteral("a field holds a line break or another control character");
            return std::nullopt;
        }
        // Only the first four fields are texts with a limit; the number columns are judged by
        // ReadAmount below.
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
    // value() gives an empty text for a field the record does not have, so a short record needs no
    // test of its own here or below.
    row.category = fields.value(2);
    if (fields.size() > 3)
        row.unit = fields.at(3);
    // Noted from the field, not from the amount: a written 0 sets a stored product's price to 0,
    // an empty field leaves it alone. The amount is 0 in both cases.
    row.pricesGiven[0] = !fields.value(4).isEmpty();
    row.pricesGiven[1] = !fields.value(5).isEmpty();
    Currency reorder;
    // The chain stops at the first field that fails, so `problem` names that one.
    if (!ReadAmount(fields.value(4), "Purchase Price", decimalComma, row.purchasePrice, problem)
        || !ReadAmount(fields.value(5), "Sales Price", decimalComma, row.salesPrice, problem)
        || !ReadAmount(fields.value(6), "Reorder Level", decimalComma, reorder, problem))
        return std::nullopt;
    // The screen's level is a whole number that fits its box.
    if (reorder.Round(0) != reorder || reorder > Currency::FromUnits(std::numeric_limits<int>::max())) {
        *problem = QStringLiteral("Reorder Level is not a whole number: ") + fields.value(6).left(40);
        return std::nullopt;
    }
    // Raw counts ten-thousandths: a level of 25 is 250000 and comes back as 25. The checks above
    // make sure that nothing is cut off and that the result fits an int.
    row.reorderLevel = static_cast<int>(reorder.Raw() / 10000);
    return row;
}

// A line of separators and spaces alone counts as blank too.
bool IsBlank(const mdlCsvRead::Record& record)
{
    for (const QString& field : record.fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// Looks at the first field only. The import asks this for the first record alone, so a file may do
// without a heading.
bool IsHeader(const mdlCsvRead::Record& record)
{
    return record.fields.value(0).trimmed().compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0;
}

struct Stored {
    int productID = 0;
    Currency purchasePrice;
    Currency salesPrice;
};

// The tenant's products, active or not, by their code upper-cased.
std::optional<QHash<QString, Stored>> StoredProducts(QString* error)
{
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT ProductID, ProductCode, PurchasePrice, SalesPrice FROM tbl_Product WHERE TenantID = ? "
                       "AND ProductCode IS NOT NULL"),
        {gTenantID}, error);
    if (!rs)
        return std::nullopt;
    // Keys are upper-cased because the import compares codes without regard to case; "ab-1" in the
    // file finds "AB-1" in the table.
    QHash<QString, Stored> stored;
    // Works on a copy, as moving through the rows changes the record set and `rs` is const.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        stored.insert(r.Text(QStringLiteral("ProductCode")).toUpper(),
                      {r.Int(QStringLiteral("ProductID")), r.Money(QStringLiteral("PurchasePrice")),
                       r.Money(QStringLiteral("SalesPrice"))});
    return stored;
}

// Whether the number columns write decimals with a comma. A file parted by commas writes points;
// one parted otherwise writes one mark or the other, never both. Empty with the reason then.
std::optional<bool> DecimalComma(const mdlCsvRead::Result& csv, QString* problem)
{
    if (csv.separator == QLatin1Char(','))
        return false;
    // Line numbers start at 1, so 0 means that the mark has not been seen. Only the first line of
    // each kind is kept, for the message.
    int commaLine = 0;
    int pointLine = 0;
    for (const mdlCsvRead::Record& record : csv.records)
        for (int i = 4; i < std::min<qsizetype>(record.fields.size(), kImportColumns); ++i) {
            // Columns from index 4 on hold the numbers; a comma or point in a name or category
            // says nothing about decimals.
            if (commaLine == 0 && record.fields.at(i).contains(QLatin1Char(',')))
                commaLine = record.lineNumber;
            if (pointLine == 0 && record.fields.at(i).contains(QLatin1Char('.')))
                pointLine = record.lineNumber;
        }
    if (commaLine > 0 && pointLine > 0) {
        *problem = QStringLiteral("The file writes decimals with a comma (line %1) and with a point (line %2): write "
                                  "them one way throughout.")
                       .arg(commaLine)
                       .arg(pointLine);
        return std::nullopt;
    }
    // A file with neither mark answers false, which is harmless because its numbers are whole.
    return commaLine > 0;
}

QString RowLabel(const mdlCsvRead::Record& record, const QString& code)
{
    return QStringLiteral("Line %1%2: ").arg(record.lineNumber).arg(code.isEmpty() ? QString() : QStringLiteral(" ") + code);
}

// Replaces whatever the log held. The 0 it returns is handed on by the import as the number of
// products added.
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
    // The separator is taken from the file's first line, and DecimalComma later builds on that
    // choice.
    const mdlCsvRead::Result csv = mdlCsvRead::Parse(file.readAll(), mdlCsvRead::Separator::FirstLine);
    file.close();
    if (!csv.ok)
        return Fail(log, csv.error);
    QString problem;
    // Settled for the whole file before the transaction begins, so a file with mixed marks touches
    // no product.
    const std::optional<bool> decimalComma = DecimalComma(csv, &problem);
    if (!decimalComma)
        return Fail(log, problem);

    QString error;
    // Opened before the stored products are read, so the comparison and the writes that follow
    // from it belong to one transaction.
    db::Transaction transaction(gConn);
    if (!transaction.Active())
        return Fail(log, gConn.LastError());
    // One read for the whole file; each record is then looked up in memory instead of costing a
    // query.
    std::optional<QHash<QString, Stored>> stored = StoredProducts(&error);
    if (!stored)
        return Fail(log, error);
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_Product (ProductCode, ProductName, Category, UnitOfMeasure, PurchasePrice, SalesPrice, "
        "ReorderLevel, TenantID, IsActive, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
    // Touches the two prices only. Name, category, unit and reorder level in the file have no
    // effect on a stored product.
    const QString reprice = QStringLiteral("UPDATE tbl_Product SET PurchasePrice = ?, SalesPrice = ? "
                                           "WHERE ProductID = ? AND TenantID = ?");
    // Taken once, so all products of one import carry the same creation time.
    const QString now = db::NowText();
    // A stored product's new selling price is the manager's, as on the product screen; asked once.
    std::optional<QString> priceRefusal;
    QHash<QString, int> lineOfCode; // the codes this file added, and their line
    int imported = 0;
    int changed = 0;
    int kept = 0;
    int refused = 0;
    QString rows;
    // For faults of a single row: it counts and notes the row, and the loop goes on. Errors of the
    // database go to Fail instead.
    const auto refuse = [&](const mdlCsvRead::Record& record, const QString& code, const QString& why) {
        ++refused;
        rows += RowLabel(record, code) + QStringLiteral("refused: ") + why + kCrLf;
    };
    const int total = static_cast<int>(csv.records.size());
    for (int i = 0; i < total; ++i) {
        // Reports at records 0, 500, 1000 and so on; an empty `progress` is allowed.
        if (progress && i % kProgressEvery == 0)
            progress(i, total);
        const mdlCsvRead::Record& record = csv.records.at(i);
        // The heading and blank lines are passed over silently and appear in none of the four
        // counts.
        if ((i == 0 && IsHeader(record)) || IsBlank(record))
            continue;
        const std::optional<ImportRow> row = ReadRow(record.fields, *decimalComma, &problem);
        // A row that could not be read still gets a label from its raw first field, cut to the 50
        // characters a code may have.
        const QString code = row ? row->code : record.fields.value(0).trimmed().left(50);
        // `row` has to be tested first, both here and in the choice of the message, because the
        // other tests look inside it.
        if (!row || row->code.isEmpty() || row->name.isEmpty()) {
            refuse(record, code,
                   !row ? problem : row->code.isEmpty() ? QStringLiteral("Product Code is required")
                                                        : QStringLiteral("Product Name is required"));
            continue;
        }
        const QString key = row->code.toUpper();
        if (const auto earlier = lineOfCode.constFind(key); earlier != lineOfCode.cend()) {
            refuse(record, code, QStringLiteral("the code is on line %1 of this file already").arg(*earlier));
            continue;
        }
        if (const auto known = stored->constFind(key); known != stored->cend()) {
            // The product is there: the prices the file gives follow it, the rest of it stays as it is.
            const Currency purchase = row->pricesGiven[0] ? row->purchasePrice : known->purchasePrice;
            const Currency sales = row->pricesGiven[1] ? row->salesPrice : known->salesPrice;
            // Prices are compared at two decimals: a stored 10.004 and a 10.00 in the file are the
            // same and cause no write.
            const bool salesChanged = known->salesPrice.Round(2) != sales.Round(2);
            if (!salesChanged && known->purchasePrice.Round(2) == purchase.Round(2)) {
                ++kept;
                rows += RowLabel(record, code) + QStringLiteral("kept: the product is there with these prices") + kCrLf;
                continue;
            }
            // Asked at the first row that changes a selling price and remembered for the rest. An
            // empty text means the change is allowed.
            if (salesChanged && !priceRefusal)
                priceRefusal = mdlProductMaster::PriceChangeRefusal();
            // Refuses the whole row: a new purchase price on the same line is not stored either.
            // Rows that change the purchase price alone never come to this test.
            if (salesChanged && !priceRefusal->isEmpty()) {
                refuse(record, code, *priceRefusal);
                continue;
            }
            // The price change is recorded only if the update went through and the selling price
            // is really another one. If either step fails the import ends, so no new price is
            // committed without its record.
            if (!gConn.Execute(reprice, {QVariant::fromValue(purchase), QVariant::fromValue(sales), known->productID,
                                         gTenantID},
                               &error)
                || (salesChanged && !mdlProductMaster::RecordPriceChange(known->productID, known->salesPrice, sales, &error)))
                return Fail(log, QStringLiteral("line %1: %2").arg(record.lineNumber).arg(error));
            ++changed;
            rows += RowLabel(record, code)
                + QStringLiteral("changed: purchase price %1 to %2, sales price %3 to %4")
                      .arg(known->purchasePrice.Format(), purchase.Format(), known->salesPrice.Format(), sales.Format())
                + kCrLf;
            // `stored` keeps the old prices, so a second line for this product would be compared
            // with outdated figures; claiming the code here has it refused earlier.
            lineOfCode.insert(key, record.lineNumber);
            continue;
        }
        // A new code must not be a barcode of the business, as on the product screen.
        const std::optional<bool> held = mdlBarcodeHolder::Taken(row->code, {}, &error);
        // No answer means the question itself failed, which ends the import; a clear yes only
        // refuses this row.
        if (!held)
            return Fail(log, QStringLiteral("line %1: %2").arg(record.lineNumber).arg(error));
        if (*held) {
            refuse(record, code, QStringLiteral("the code is a barcode of a product already"));
            continue;
        }
        // The values follow the column list, in which IsActive is the literal 1 between the tenant
        // and the user.
        if (!gConn.Execute(insert,
                           {row->code, row->name, row->category, row->unit, QVariant::fromValue(row->purchasePrice),
                            QVariant::fromValue(row->salesPrice), row->reorderLevel, gTenantID, gUserID, now},
                           &error))
            return Fail(log, QStringLiteral("line %1: %2").arg(record.lineNumber).arg(error));
        // The new code is not put into `stored`; this entry alone catches it when it turns up
        // again.
        lineOfCode.insert(key, record.lineNumber);
        ++imported;
    }
    // The single commit for the file: until here no row of it is final.
    if (!transaction.Commit())
        return Fail(log, gConn.LastError());
    // Full progress is reported only after the commit, so it also means that the rows are stored.
    if (progress)
        progress(total, total);
    log = QStringLiteral("Imported %1 products. Changed %2, kept %3, refused %4.")
              .arg(imported)
              .arg(changed)
              .arg(kept)
              .arg(refused);
    if (!rows.isEmpty())
        log += kCrLf + kCrLf + rows;
    // Counts new products only. A file that just changes prices returns 0 as a failure does; the
    // log tells them apart, starting with "Imported 0 products" or with "Import error: ".
    return imported;
}

} // namespace mdlProductImport
