/*
 * Carries a product from typed text to stored record, and runs the lookups, rights tests and
 * summary around it. A save passes through a chain of refusals (right, numbers, code, price right)
 * before anything is copied or written, and each refusal returns a SaveOutcome with the code as it
 * then stands. Only after that does the picture copy take place, followed by one transaction for
 * the product, its picture path and its price history. The product lists share one query builder,
 * which fixes the tenant, active state, order and limit.
 */
#include "inventory/mdlProductMaster.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "inventory/mdlBarcodeHolder.h"
#include "inventory/mdlMarginInfo.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductPicture.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"
#include <limits>
#include <optional>

namespace mdlProductMaster {

namespace {

// One reader serves all the number boxes of a save. Reading goes on after a failure, but only the
// first message is kept, so the user is told of the topmost bad box and the caller tests once at
// the end.
struct TypedNumberReader {
    QString failure; // the first box that did not read, named

    // Blank, unreadable and negative text all return zero or leave the failure set, so the result
    // may be used only when failure is still empty after the last read.
    Currency Amount(const QString& typed, const char* field)
    {
        const std::optional<Currency> value = typed.trimmed().isEmpty() ? std::nullopt : TypedAmount::Whole(typed);
        if (value && *value < Currency()) {
            // A number, only below zero: say so rather than call it no number.
            if (failure.isEmpty())
                failure = BelowZeroText(field);
            return Currency();
        }
        // This more precise message must be set before Fail is reached: Fail keeps an existing
        // failure, so its general wording is left for the blank box.
        if (!value && failure.isEmpty() && !typed.trimmed().isEmpty())
            failure = QString::fromLatin1(field) + QStringLiteral(": ") + TypedAmount::RefusalText(typed);
        if (!value)
            Fail(field);
        return value.value_or(Currency());
    }

    // A whole number that fits the screen's 32-bit boxes.
    Currency Count(const QString& typed, const char* field)
    {
        const Currency value = Amount(typed, field);
        // Accepts 0 to 2147483647 without a fraction: 2 passes, 2.5 differs from its rounded value
        // and is refused. The limit is tested only while nothing has failed, as the zero of a
        // failed Amount says nothing about the box.
        if (failure.isEmpty() && (value.Round(0) != value || value > Currency::FromUnits(std::numeric_limits<int>::max())))
            Fail(field);
        return value;
    }

    void Fail(const char* field)
    {
        if (failure.isEmpty())
            failure = QString::fromLatin1(field) + QStringLiteral(" is empty or not a number");
    }
};

// Another active product of the tenant (IsActive NULL counts active) has the code; a
// failed query counts as none, the product save tests again.
bool ActiveCodeTaken(const QString& code, int productID)
{
    // The product being saved is excluded by its ID, so keeping its own code is no clash; a new
    // product passes 0.
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ProductCode = ? AND ProductID <> ? "
                       "AND (IsActive = 1 OR IsActive IS NULL) LIMIT 1"),
        {gTenantID, code, productID});
    return rs && !rs->Eof();
}

// The selling price the tenant's product has stored; nothing on a failed read or when
// there is no such product.
std::optional<Currency> StoredPrice(int productID, const QString& column)
{
    // The column name is placed into the SQL text and cannot be bound as a value, so callers must
    // pass a fixed column name, never typed text.
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT %1 FROM tbl_Product WHERE ProductID = ? AND TenantID = ?").arg(column),
                    {productID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Money(column);
}

std::optional<Currency> StoredSalesPrice(int productID)
{
    return StoredPrice(productID, QStringLiteral("SalesPrice"));
}

// The code is a barcode of the business (the Barcodes list's, a unit's) or another product's code:
// the till finds a scanned value through all of them. A stored product keeping its code is not
// asked again, so a code from before the rule still saves. Nothing when a read failed.
std::optional<bool> CodeHeldElsewhere(const QString& code, int productID, QString* error)
{
    // A new product has no stored code to compare with and goes straight to the barcode check.
    if (productID != 0) {
        const auto stored = gConn.Query(QStringLiteral("SELECT ProductCode FROM tbl_Product WHERE ProductID = ? "
                                                       "AND TenantID = ?"),
                                        {productID, gTenantID}, error);
        if (!stored)
            return std::nullopt;
        // The comparison is exact, so a code changed only in letter case is checked again like a
        // new one.
        if (!stored->Eof() && stored->Text(QStringLiteral("ProductCode")) == code)
            return false;
    }
    // The product's own ID goes along with the code to identify who is asking.
    return mdlBarcodeHolder::Taken(code, {.productID = productID}, error);
}


// The product ID stays 0 in a refusal, even for an edit, so callers must tell the result by the
// problem and not look here for the ID they sent.
SaveOutcome SaveRefusal(Problem problem, const QString& message, const QString& code)
{
    SaveOutcome outcome;
    outcome.problem = problem;
    outcome.message = message;
    outcome.productCode = code;
    return outcome;
}

} // namespace

QString BelowZeroText(const char* field)
{
    return QString::fromLatin1(field) + QStringLiteral(" cannot be below zero");
}

QString PriceChangeRefusal()
{
    QString refusal;
    // The result of CheckRight is not needed: the text it leaves in refusal is the answer, and an
    // empty one means the change may go ahead.
    mdlPermission::CheckRight(QStringLiteral("QUOTATION_APPROVE"), QStringLiteral("A product's selling price"), &refusal);
    return refusal;
}

// A change of a product's selling price, in its price history.
bool RecordPriceChange(int productID, const Currency& before, const Currency& after, QString* error)
{
    // The product ID is bound twice, as the product and as the reference of the change. Both
    // prices are written with two decimals, the precision at which SaveTypedProduct decides that a
    // price has changed.
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_PriceChangeHistory (TenantID, ProductID, ChangeDate, ChangeType, "
                                        "FieldName, OldValue, NewValue, ReferenceType, ReferenceID, CreatedBy) "
                                        "VALUES (?, ?, ?, 'MANUAL', 'SalesPrice', ?, ?, 'PRODUCT', ?, ?)"),
                         {gTenantID, productID, db::NowText(), before.ToString(2), after.ToString(2), productID, gUserID},
                         error);
}

bool MayReadCost()
{
    return mdlMarginInfo::CanShowMargin();
}

// The order of the steps matters: rights come before any reading, all refusals before the picture
// is copied, and the copy before the transaction, so a refused save leaves neither a file nor a
// row behind.
SaveOutcome SaveTypedProduct(const TypedProduct& typed)
{
    const bool editing = typed.productID != 0;
    const QString right = editing ? QStringLiteral("PRODUCT_EDIT") : QStringLiteral("PRODUCT_ADD");
    if (!mdlPermission::IsActionAllowed(right))
        return SaveRefusal(Problem::NoRight, mdlPermission::DeniedRight(right), typed.productCode);

    mdlProduct::ProductRecord record;
    TypedNumberReader numbers;
    // A role that may not see the cost has whatever its box holds ignored when editing, and the
    // stored cost is written back unchanged. For a new product there is no stored cost, so the
    // typed one is read for every role.
    if (editing && !MayReadCost()) {
        // Without the stored cost the save has to stop, because going on would overwrite it with
        // zero.
        const std::optional<Currency> cost = StoredPrice(typed.productID, QStringLiteral("PurchasePrice"));
        if (!cost)
            return SaveRefusal(Problem::NotSaved, QStringLiteral("Save Error: the product could not be read"),
                               typed.productCode);
        record.purchasePrice = *cost;
    } else {
        record.purchasePrice = numbers.Amount(typed.purchasePrice, "Purchase Price");
    }
    record.salesPrice = numbers.Amount(typed.salesPrice, "Sales Price");
    record.reorderLevel = numbers.Count(typed.reorderLevel, "Reorder Level");
    record.minStock = numbers.Count(typed.minStock, "Min Stock");
    record.maxStock = numbers.Count(typed.maxStock, "Max Stock");
    record.taxRate = numbers.Amount(typed.taxRate, "Tax Rate");
    // Tested once after all the boxes, before any of the values read above is put to use.
    if (!numbers.failure.isEmpty())
        return SaveRefusal(Problem::BadNumber, QStringLiteral("Save Error: ") + numbers.failure, typed.productCode);

    // AutoFillEntityCode works on this variable, so from here on the code may be a drawn number.
    // All later tests, messages and outcomes use it instead of the typed text.
    QString code = typed.productCode.trimmed();
    if (!mdlNumbering::AutoFillEntityCode(QStringLiteral("PRODUCT_CODE"), code))
        return SaveRefusal(Problem::CodeRequired, QStringLiteral("Product Code is required (numbering is set to MANUAL)."),
                       code);
    // Covers active products and has its own message; the check after it also covers barcodes.
    if (ActiveCodeTaken(code, typed.productID))
        return SaveRefusal(Problem::CodeInUse, QStringLiteral("Product code \"%1\" already exists.").arg(code), code);
    QString error;
    // Three results are told apart: nothing means the check could not be made and stops the save,
    // true is a clash, false lets it go on.
    const std::optional<bool> held = CodeHeldElsewhere(code, typed.productID, &error);
    if (!held)
        return SaveRefusal(Problem::NotSaved, QStringLiteral("Save Error: ") + error, code);
    if (*held)
        return SaveRefusal(Problem::CodeInUse,
                           QStringLiteral("Product code \"%1\" already exists as a barcode or product code.").arg(code),
                           code);

    record.productID = typed.productID;
    record.productCode = code;
    record.productName = typed.productName.trimmed();
    record.description = typed.description.trimmed();
    record.category = typed.category.trimmed();
    record.subCategory = typed.subCategory.trimmed();
    record.manufacturer = typed.manufacturer.trimmed();
    record.unitOfMeasure = typed.unitOfMeasure.trimmed();
    record.isBatchEnabled = typed.isBatchEnabled;
    record.isSerialEnabled = typed.isSerialEnabled;
    record.hasExpiry = typed.hasExpiry;
    // Not typed by the user but derived: a rate above zero makes the product taxable, a rate of
    // zero does not.
    record.taxApplicable = record.taxRate > Currency();

    // A selling price is the manager's, as a customer's own price is.
    const std::optional<Currency> storedPrice = editing ? StoredSalesPrice(typed.productID) : std::nullopt;
    // Compared at two decimals, so 10.004 against a stored 10.00 is no change and needs no right,
    // while 10.01 does. A new product has no stored price and is never counted as changed.
    const bool priceChanged = storedPrice && storedPrice->Round(2) != record.salesPrice.Round(2);
    if (const QString refusal = priceChanged ? PriceChangeRefusal() : QString(); !refusal.isEmpty())
        return SaveRefusal(Problem::NoRight, refusal, code);

    // Without a newly chosen file the path the screen already holds is stored again, so an empty
    // one clears the picture.
    QString imagePath = typed.imagePath.trimmed();
    QString copied;
    if (!typed.newPictureFile.isEmpty()) {
        // A file copy is not undone by a database rollback, which is why its path is kept apart in
        // copied for the failure branch below.
        copied = mdlProductPicture::CopyIntoStore(typed.newPictureFile, &error);
        if (copied.isEmpty())
            return SaveRefusal(Problem::NotSaved, QStringLiteral("Save Error: ") + error, code);
        imagePath = copied;
    }
    db::Transaction transaction(gConn);
    // For a new product the ID exists only after this call, and the picture path and price history
    // are written under it.
    const int id = mdlProduct::SaveProduct(record);
    // The steps are chained so that the first failure skips the rest; Commit comes last and runs
    // only when everything before it succeeded. The price history row is left out when the price
    // is unchanged.
    const bool saved = id > 0
        && gConn.Execute(QStringLiteral("UPDATE tbl_Product SET ImagePath = ? WHERE TenantID = ? AND ProductID = ?"),
                         {imagePath, gTenantID, id}, &error)
        && (!priceChanged || RecordPriceChange(id, *storedPrice, record.salesPrice, &error)) && transaction.Commit();
    if (!saved) {
        // Only the copy made by this save is handed over, never the path of the picture the
        // product had before.
        mdlProductPicture::DiscardCopy(copied);
        // SaveProduct has shown its own reason.
        return SaveRefusal(Problem::NotSaved, id > 0 ? QStringLiteral("Save Error: ") + error : QString(), code);
    }
    // The problem keeps its default of None, which marks the save as done; the caller gets the
    // final ID, code and picture path to show.
    SaveOutcome outcome;
    outcome.productID = id;
    outcome.productCode = code;
    outcome.imagePath = imagePath;
    return outcome;
}

// The columns and the filter become part of the SQL text, so they must come from the program and
// not from the user; typed search text goes through AddSearch.
std::optional<db::Recordset> ActiveProductRows(const QString& columns, const QStringList& searchColumns,
                                               const QString& search, const QString& filter, QString* error)
{
    mdlListQuery::Conditions conditions;
    conditions.where << QStringLiteral("TenantID = ?") << QStringLiteral("(IsActive = 1 OR IsActive IS NULL)");
    // The values must stand in the order of their placeholders: the tenant first, then those of
    // the search.
    conditions.params << gTenantID;
    conditions.AddSearch(searchColumns, search.trimmed());
    // Added without values, so a filter must not contain placeholders of its own.
    if (!filter.isEmpty())
        conditions.where << filter;
    // Both parts are filled in by a single arg call, so a percent sign in one of them is not taken
    // for a place marker. The product ID settles the order of equal names, which keeps the 500
    // rows kept the same from one call to the next.
    return gConn.Query(QStringLiteral("SELECT %1 FROM tbl_Product%2 ORDER BY ProductName, ProductID LIMIT 500")
                           .arg(columns, conditions.Sql()),
                       conditions.params, error);
}

std::optional<db::Recordset> ListProducts(const QString& searchText, QString* error)
{
    return ActiveProductRows(QStringLiteral("ProductID, ProductCode, ProductName, Category, SalesPrice"),
                             {QStringLiteral("ProductCode"), QStringLiteral("ProductName")}, searchText, {}, error);
}

int ProductIdByCode(const QString& productCode)
{
    // An inactive product may share its code with an active one; the lowest ID then wins. A failed
    // query also returns 0.
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ProductCode = ? ORDER BY ProductID LIMIT 1"),
        {gTenantID, productCode});
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("ProductID")) : 0;
}

bool MayDelete()
{
    return mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_DELETE"));
}

Commands OfferedCommands()
{
    const auto may = [](const char* key) { return mdlPermission::IsActionAllowed(QString::fromLatin1(key)); };
    return {.add = may("PRODUCT_ADD"),
            .edit = may("PRODUCT_EDIT"),
            .remove = MayDelete(),
            .openingStock = may("STOCK_EDIT"),
            .batches = may("STOCK_IN")};
}

bool DeleteProduct(int productID)
{
    // The right is tested again here and not only when the command is offered, so each caller of
    // this function is held to it.
    if (!MayDelete()) {
        MsgBox(QStringLiteral("You don't have permission to delete products"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    return mdlProduct::DeleteProduct(productID);
}

QString KeyLegend()
{
    return QStringLiteral("F3 New | Ctrl+S Save | F6 Info | F7 UOMs | F9 Batches | F10 Prices | F11 Variants | "
                          "F12 Cust Pricing | Del=Delete");
}

// Gathers all figures with scalar subqueries in one round trip. Each subquery takes its own tenant
// and product pair, so the ten values must keep that alternating order when a subquery is added or
// removed.
QString SummaryLine(int productID, const QDate& today)
{
    if (productID <= 0)
        return KeyLegend();
    // One statement; a failed one reads as an empty product.
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral(
            "SELECT (SELECT c.CategoryName FROM tbl_Product p JOIN tbl_Category c ON c.CategoryID = p.CategoryID "
            "AND c.TenantID = p.TenantID WHERE p.TenantID = ? AND p.ProductID = ?) AS CategoryName, "
            "(SELECT COUNT(*) FROM tbl_ProductUOM WHERE TenantID = ? AND ProductID = ? AND IsActive = 1) AS UnitCount, "
            "(SELECT COUNT(*) FROM tbl_Batch WHERE TenantID = ? AND ProductID = ? AND Status = 'ACTIVE') AS BatchCount, "
            "(SELECT MIN(ExpiryDate) FROM tbl_Batch WHERE TenantID = ? AND ProductID = ? AND Status = 'ACTIVE' "
            "AND ExpiryDate IS NOT NULL) AS EarliestExpiry, "
            "(SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?) AS OnHand"),
        {gTenantID, productID, gTenantID, productID, gTenantID, productID, gTenantID, productID, gTenantID,
         productID});
    const bool read = rs && !rs->Eof();
    const QString category = read ? rs->Text(QStringLiteral("CategoryName")).trimmed() : QString();
    const Currency onHand = read ? Currency::FromVariant(rs->Value(QStringLiteral("OnHand"))) : Currency();
    const int units = read ? rs->Int(QStringLiteral("UnitCount")) : 0;
    const int batches = read ? rs->Int(QStringLiteral("BatchCount")) : 0;
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time behind the date
    // does no harm. No active batch with an expiry leaves the date invalid, and the expiry badge
    // is dropped.
    const QDate expiry = read ? QDate::fromString(rs->Text(QStringLiteral("EarliestExpiry")).left(10), Qt::ISODate)
                              : QDate();

    // Stock is shown in whole units: after rounding, the last three characters are cut off, which
    // relies on Format ending in a point and two decimals, as in 12.00 to 12.
    QString summary = QStringLiteral("[Cat: %1] [Stock: %2]")
                          .arg(category.isEmpty() ? QStringLiteral("-") : category, onHand.Round(0).Format().chopped(3));
    if (units > 0)
        summary += QStringLiteral(" [UOMs: %1]").arg(units);
    if (batches > 0)
        summary += QStringLiteral(" [Batches: %1]").arg(batches);
    if (expiry.isValid()) {
        // With today on 10 June, an expiry on 5 June gives -5 and reads "EXPIRED 5d ago!", one on
        // 10 June reads "Expires in 0d!", and from 30 days on the plain date is shown. The date is
        // the earliest of all active batches, so one expired batch hides the later dates of the
        // others.
        const qint64 days = today.daysTo(expiry);
        if (days < 0)
            summary += QStringLiteral(" [EXPIRED %1d ago!]").arg(-days);
        else if (days >= 30)
            summary += QStringLiteral(" [Earliest exp: %1]").arg(expiry.toString(QStringLiteral("yyyy-MM-dd")));
        else
            summary += QStringLiteral(" [Expires in %1d!]").arg(days);
    }
    return KeyLegend() + QStringLiteral("   |   ") + summary;
}

} // namespace mdlProductMaster
