/*
 * Saves, looks up, searches and deletes the rows of tbl_Product that belong to gTenantID.
 * SaveProduct runs the checks first, then Save writes the product, its stock rows, its master
 * links and the audit row in one transaction. DeleteProduct asks IsProductInUse inside its
 * transaction and then either deactivates or removes the product. The save and delete helpers only
 * hand back texts, and the public functions show them. An optional without a value means that the
 * query failed, which is kept apart from a plain no or an empty result.
 */
#include "inventory/mdlProduct.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "schema/mdlInitDBMasters.h"
#include "services/mdlAuditLog.h"

namespace mdlProduct {

namespace {

constexpr const char* kListColumns = "ProductID, ProductCode, ProductName, Category, SubCategory, UnitOfMeasure, "
                                     "SalesPrice, PurchasePrice, ReorderLevel, IsActive";

QVariant Money(Currency value)
{
    return QVariant::fromValue(value);
}

// The master look-ups use 0 for no master; it is stored as NULL so that the column never names a
// row 0.
QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// Values of the columns a save writes on insert and update alike, in the order of
// kSavedColumns.
QVariantList SavedValues(const ProductRecord& p)
{
    // The batch flag stands here twice, once for IsBatchEnabled and once for IsBatchTracked. A
    // value added here needs its column at the same place in kSavedColumns, or the values after it
    // land in the wrong columns.
    return {p.productCode, p.productName, p.description, p.category, p.subCategory, p.manufacturer,
            p.unitOfMeasure, Money(p.purchasePrice), Money(p.salesPrice), Money(p.reorderLevel), Money(p.minStock),
            Money(p.maxStock), p.isBatchEnabled ? 1 : 0, p.isBatchEnabled ? 1 : 0, p.isSerialEnabled ? 1 : 0,
            p.hasExpiry ? 1 : 0, p.taxApplicable ? 1 : 0, Money(p.taxRate), p.taxCode, p.accountHeadID};
}

// IsBatchTracked follows IsBatchEnabled, so both flags always agree.
const QStringList kSavedColumns = {
    QStringLiteral("ProductCode"),   QStringLiteral("ProductName"),    QStringLiteral("Description"),
    QStringLiteral("Category"),      QStringLiteral("SubCategory"),    QStringLiteral("Manufacturer"),
    QStringLiteral("UnitOfMeasure"), QStringLiteral("PurchasePrice"),  QStringLiteral("SalesPrice"),
    QStringLiteral("ReorderLevel"),  QStringLiteral("MinStock"),       QStringLiteral("MaxStock"),
    QStringLiteral("IsBatchEnabled"), QStringLiteral("IsBatchTracked"), QStringLiteral("IsSerialEnabled"),
    QStringLiteral("HasExpiry"),     QStringLiteral("TaxApplicable"),  QStringLiteral("TaxRate"),
    QStringLiteral("TaxCode"),       QStringLiteral("AccountHeadID"),
};

int InsertProduct(const ProductRecord& p, QString* error)
{
    // A copy, because UpdateProduct builds its SET list from the shared one and must not see the
    // insert-only columns.
    QStringList columns = kSavedColumns;
    columns << QStringLiteral("TenantID") << QStringLiteral("BranchID") << QStringLiteral("CostPrice")
            << QStringLiteral("IsActive") << QStringLiteral("CreatedBy") << QStringLiteral("CreatedDate");
    // CostPrice starts as the purchase price and is written on insert only; a later change of the
    // purchase price through UpdateProduct leaves it as it is.
    const QVariantList values = SavedValues(p)
        + QVariantList{gTenantID, gBranchID, Money(p.purchasePrice), 1, gUserID, db::NowText()};
    // One mark per column: 20 saved and 6 insert-only columns make 25 times "?, " and a closing
    // "?".
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?");
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Product (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks),
        values, QStringLiteral("ProductID"), error));
}

bool UpdateProduct(const ProductRecord& p, QString* error)
{
    // The join puts " = ?, " between the names and the last name gets its own ending: A and B
    // become "A = ?, B = ?". The values for ModifiedBy, ModifiedDate and the WHERE follow the
    // saved ones in that order.
    const QString sets = kSavedColumns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Product SET %1, ModifiedBy = ?, ModifiedDate = ? "
                                      "WHERE ProductID = ? AND TenantID = ?")
                           .arg(sets),
                       SavedValues(p) + QVariantList{gUserID, db::NowText(), p.productID, gTenantID}, error, &changed))
        return false;
    // An UPDATE that matches no row still succeeds as a statement, so the count has to tell. An id
    // that belongs to another tenant ends here too.
    if (changed == 0)
        *error = QStringLiteral("the product no longer exists");
    return changed > 0;
}

// An empty row in every active branch of the tenant.
bool CreateStockRowsForAllBranches(int productID, QString* error)
{
    // The SELECT supplies one row per branch, and its first two question marks are the product and
    // the date, with the tenant last. A tenant without an active branch gets no rows, which is no
    // failure.
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, "
                                        "QuantityOnHand, QuantityReserved, QuantityAvailable, IsActive, CreatedDate) "
                                        "SELECT TenantID, BranchID, ?, '', 0, 0, 0, 1, ? FROM tbl_Branch "
                                        "WHERE TenantID = ? AND IsActive = 1 ORDER BY BranchID"),
                         {productID, db::NowText(), gTenantID}, error);
}

// A sub-category only under a category; a unit is found or made by its text as code and name.
bool LinkProductMasterIDs(const ProductRecord& p, int productID, QString* error)
{
    // The GetOrCreate calls hand back only an id, so a failure is noticed by the connection's
    // error count having moved. Without this a failed look-up could pass for "no master" and be
    // stored as NULL.
    const int before = gConn.ErrorCount();
    const int categoryID =
        p.category.trimmed().isEmpty() ? 0 : mdlInitDBMasters::GetOrCreateCategory(gTenantID, p.category);
    const int subCategoryID = categoryID > 0 && !p.subCategory.trimmed().isEmpty()
        ? mdlInitDBMasters::GetOrCreateSubCategory(gTenantID, categoryID, p.subCategory)
        : 0;
    const int unitID = p.unitOfMeasure.trimmed().isEmpty()
        ? 0
        : mdlInitDBMasters::GetOrCreateUnit(gTenantID, p.unitOfMeasure, p.unitOfMeasure);
    if (gConn.ErrorCount() != before) {
        *error = gConn.LastError();
        return false;
    }
    // All three links are written on each save, so clearing the category text also clears
    // CategoryID and SubCategoryID.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Product SET CategoryID = ?, SubCategoryID = ?, UnitID = ? "
                                        "WHERE ProductID = ? AND TenantID = ?"),
                         {IdOrNull(categoryID), IdOrNull(subCategoryID), IdOrNull(unitID), productID, gTenantID},
                         error);
}

// Two separate outcomes: the returned text is a refusal for the user, while a failed code check
// returns an empty text and fills `error`. The caller has to look at both before it saves.
QString Refusal(const ProductRecord& p, QString* error)
{
    if (p.productCode.trimmed().isEmpty())
        return QStringLiteral("Product Code is required");
    if (p.productName.trimmed().isEmpty())
        return QStringLiteral("Product Name is required");
    const std::optional<bool> taken = ProductCodeExists(p.productCode, p.productID);
    if (!taken)
        *error = gConn.LastError();
    else if (*taken)
        return QStringLiteral("Product Code '%1' already exists").arg(p.productCode);
    return {};
}

// Returns the product's id, or 0 with `error` filled. Each early return leaves the transaction
// without its Commit, so a product row already written does not stay without its stock rows or
// links.
int Save(const ProductRecord& p, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return 0;
    }
    const bool isNew = p.productID == 0;
    // From here on 0 stands for failure on both paths: a new product takes the id the insert
    // returns, an existing one keeps its own only if the update found its row.
    const int id = isNew ? InsertProduct(p, error) : (UpdateProduct(p, error) ? p.productID : 0);
    // The order matters: stock rows and links need the id from the step before, and the first
    // failure skips the rest. An existing product gets no new stock rows.
    if (id <= 0 || (isNew && !CreateStockRowsForAllBranches(id, error)) || !LinkProductMasterIDs(p, id, error))
        return 0;
    // Written before the Commit, so the audit row belongs to the same transaction as the change.
    // The first id is the old record, 0 for a new product.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Product"), isNew ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                               isNew ? 0 : id, id,
                               (isNew ? QStringLiteral("Product Added: ") : QStringLiteral("Product Updated: "))
                                   + p.productName);
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return 0;
    }
    return id;
}

// True when the statement gives at least one row. Callers must test the optional itself before its
// value, since a failed query is not a "no".
std::optional<bool> Exists(const QString& sql, const QVariantList& params)
{
    const auto rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    return !rs->Eof();
}

// Runs a look-up and shows its failure under the public function's name, as in "GetProduct Error:
// ...". A recordset without rows is a success and shows nothing.
std::optional<db::Recordset> Shown(const QString& function, const QString& sql, const QVariantList& params)
{
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        MsgBox(function + QStringLiteral(" Error: ") + error);
    return rs;
}

bool Delete(int productID, QString* error)
{
    db::Transaction tx(gConn);
    // Asked inside the transaction that acts on the answer. When the answer is unknown, the delete
    // ends with the error and changes nothing.
    const std::optional<bool> inUse = IsProductInUse(productID);
    if (!tx.Active() || !inUse) {
        *error = gConn.LastError();
        return false;
    }
    const QVariantList ids{productID, gTenantID};
    int changed = 0;
    bool ok = false;
    // A product that other records name keeps its row, stock and barcodes and only loses IsActive,
    // so those records can still be read with it.
    if (*inUse) {
        ok = gConn.Execute(QStringLiteral("UPDATE tbl_Product SET IsActive = 0, ModifiedBy = ?, ModifiedDate = ? "
                                          "WHERE ProductID = ? AND TenantID = ?"),
                           {gUserID, db::NowText(), productID, gTenantID}, error, &changed);
    } else {
        // The chain stops at the first failure. Only the last statement fills `changed`, so it
        // counts the product's own row and not its stock rows or barcodes.
        ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_Stock WHERE ProductID = ? AND TenantID = ?"), ids, error)
            && gConn.Execute(QStringLiteral("DELETE FROM tbl_Barcode WHERE ProductID = ? AND TenantID = ?"), ids, error)
            && gConn.Execute(QStringLiteral("DELETE FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"), ids, error,
                             &changed);
    }
    if (!ok)
        return false;
    // Returning without a Commit also takes back whatever the two deletes before the product's
    // removed.
    if (changed == 0) {
        *error = QStringLiteral("the product no longer exists");
        return false;
    }
    if (*inUse)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Product"), QStringLiteral("DEACTIVATE"), productID, productID,
                                   QStringLiteral("Product deactivated"));
    else
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Product"), QStringLiteral("DELETE"), productID, 0,
                                   QStringLiteral("Product deleted"));
    if (tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

} // namespace

std::optional<bool> ProductCodeExists(const QString& productCode, int excludeProductID)
{
    return Exists(QStringLiteral("SELECT 1 FROM tbl_Product WHERE TenantID = ? AND ProductCode = ? AND ProductID <> ? "
                                 "LIMIT 1"),
                  {gTenantID, productCode, excludeProductID});
}

int SaveProduct(const ProductRecord& product)
{
    QString error;
    const QString refusal = Refusal(product, &error);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    // A failed code check leaves the refusal empty but `error` filled; Save is then skipped and
    // the message below shows that error.
    const int id = error.isEmpty() ? Save(product, &error) : 0;
    if (id == 0)
        MsgBox(QStringLiteral("SaveProduct Error: ") + error);
    return id;
}

std::optional<db::Recordset> GetProduct(int productID)
{
    return Shown(QStringLiteral("GetProduct"),
                 QStringLiteral("SELECT * FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                 {productID, gTenantID});
}

std::optional<db::Recordset> GetProductByCode(const QString& code)
{
    // The code, the barcode and the unit's barcode each through their own index: an OR of them
    // read every product. A unit's barcode is that unit, read with its factor.
    const QString unit = QStringLiteral("FROM tbl_ProductUOM u WHERE u.TenantID = p.TenantID AND u.ProductID = p.ProductID "
                                        "AND u.Barcode = ? AND u.IsActive = 1");
    // The unit text is inserted twice, each time with its own question mark, so the code is bound
    // twice before the first tenant. MAX makes each subquery give one value, NULL when no unit
    // barcode matches. IN keeps a product to one row even if its code and a barcode both match.
    return Shown(QStringLiteral("GetProductByCode"),
                 QStringLiteral("SELECT p.*, (SELECT MAX(u.UOMCode) %1) AS ScannedUOMCode, "
                                "(SELECT MAX(u.ConversionFactor) %1) AS ScannedFactor FROM tbl_Product p "
                                "WHERE p.TenantID = ? AND p.IsActive = 1 "
                                "AND p.ProductID IN (SELECT ProductID FROM tbl_Product WHERE TenantID = ? "
                                "AND ProductCode = ? UNION ALL SELECT ProductID FROM tbl_Barcode WHERE TenantID = ? "
                                "AND BarcodeValue = ? AND IsActive = 1 UNION ALL SELECT ProductID FROM tbl_ProductUOM "
                                "WHERE TenantID = ? AND Barcode = ? AND IsActive = 1) ORDER BY p.ProductID")
                     .arg(unit),
                 {code, code, gTenantID, gTenantID, code, gTenantID, code, gTenantID, code});
}

std::optional<db::Recordset> SearchProducts(const QString& searchText, const QString& category, bool activeOnly)
{
    // Conditions and values are added in step, so each question mark keeps its value whichever
    // filters are left out.
    mdlListQuery::Conditions conditions;
    conditions.where << QStringLiteral("TenantID = ?");
    conditions.params << gTenantID;
    if (activeOnly)
        conditions.where << QStringLiteral("COALESCE(IsActive, 1) = 1"); // NULL reads as active
    conditions.AddSearch({QStringLiteral("ProductCode"), QStringLiteral("ProductName"), QStringLiteral("Category")},
                         searchText.trimmed());
    if (!category.trimmed().isEmpty()) {
        conditions.where << QStringLiteral("Category = ?");
        conditions.params << category.trimmed();
    }
    return Shown(QStringLiteral("SearchProducts"),
                 QStringLiteral("SELECT %1 FROM tbl_Product%2 ORDER BY ProductName")
                     .arg(QLatin1String(kListColumns), conditions.Sql()),
                 conditions.params);
}

// Three checks in turn, stopping at the first that finds a row or fails. A failure must not fall
// through to the next check, whose "no" would hide it.
std::optional<bool> IsProductInUse(int productID)
{
    const std::optional<bool> ledger = Exists(
        QStringLiteral("SELECT 1 FROM tbl_StockLedger WHERE TenantID = ? AND ProductID = ? LIMIT 1"),
        {gTenantID, productID});
    if (!ledger || *ledger)
        return ledger;
    // The lines are joined to their invoice because the tenant is tested on the invoice; the
    // purchase orders below work the same way.
    const std::optional<bool> sold = Exists(
        QStringLiteral("SELECT 1 FROM tbl_SalesInvoiceLine l JOIN tbl_SalesInvoice i ON i.InvoiceID = l.InvoiceID "
                       "WHERE i.TenantID = ? AND l.ProductID = ? LIMIT 1"),
        {gTenantID, productID});
    if (!sold || *sold)
        return sold;
    return Exists(QStringLiteral("SELECT 1 FROM tbl_PurchaseOrderLine l JOIN tbl_PurchaseOrder o "
                                 "ON o.PurchaseOrderID = l.PurchaseOrderID WHERE o.TenantID = ? AND l.ProductID = ? LIMIT 1"),
                  {gTenantID, productID});
}

bool DeleteProduct(int productID)
{
    QString error;
    if (Delete(productID, &error))
        return true;
    MsgBox(QStringLiteral("DeleteProduct Error: ") + error);
    return false;
}

} // namespace mdlProduct
