/*
 * Reads and writes a product's units in tbl_ProductUOM for a tenant passed in by the caller.
 * SaveProductUOM turns away bad input, then Save does the work in one transaction: check the
 * owner, clear flags on the product's other units, update or insert the row, mark the product, and
 * for a base unit let CountIn rename the product's own unit. The steps depend on that order, and
 * Commit comes last.
 */
#include "mdlProductUnits.h"
#include "core/db/mdlDB.h"
#include "schema/mdlInitDBMasters.h"

namespace mdlProductUnits {

namespace {

// The product's stock is counted in its base unit: its unit (text and master) follows it, so
// every page that names the stock's unit names the one it is counted in.
bool CountIn(int tenantID, int productID, const QString& code)
{
    // GetOrCreateUnit's result alone does not decide success here: a database error inside it is
    // noticed by the error count having grown, and the product is then left unchanged.
    const int before = gConn.ErrorCount();
    const int unitID = mdlInitDBMasters::GetOrCreateUnit(tenantID, code, code);
    return gConn.ErrorCount() == before
        && gConn.Execute(QStringLiteral("UPDATE tbl_Product SET UnitOfMeasure = ?, UnitID = ? WHERE ProductID = ? "
                                        "AND TenantID = ?"),
                         {code, unitID > 0 ? QVariant(unitID) : QVariant(), productID, tenantID});
}

int Save(int tenantID, int productID, const QString& code, const QString& name, double factor, bool isBase,
         bool isPurchaseDefault, bool isSaleDefault, const QString& barcode)
{
    db::Transaction tx(gConn);
    const auto product = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                     {productID, tenantID});
    // The product must belong to the tenant before anything is written, since the statements below
    // would otherwise attach units to a foreign ProductID.
    if (!tx.Active() || !product || product->Eof())
        return 0;
    const QVariantList owner{tenantID, productID};
    const std::pair<bool, const char*> flags[] = {
        {isBase, "IsBase"}, {isPurchaseDefault, "IsPurchaseDefault"}, {isSaleDefault, "IsSaleDefault"}};
    // Runs before the unit itself is written, so the flag set on that row afterwards survives.
    // Only flags being set are cleared: saving a unit with isBase false leaves another unit's
    // IsBase alone. Column names cannot be bound as parameters, hence the fixed list above.
    for (const auto& [set, column] : flags) {
        if (set && !gConn.Execute(QStringLiteral("UPDATE tbl_ProductUOM SET %1 = 0 WHERE TenantID = ? AND ProductID = ?")
                                      .arg(QLatin1String(column)),
                                  owner))
            return 0;
    }
    // IsActive is not part of the condition, so a removed unit with the same code is found and
    // revived instead of being added twice. Should a code occur more than once, the lowest
    // ProductUOMID is taken.
    const auto existing = gConn.Query(QStringLiteral("SELECT ProductUOMID FROM tbl_ProductUOM WHERE TenantID = ? "
                                                     "AND ProductID = ? AND UOMCode = ? ORDER BY ProductUOMID LIMIT 1"),
                                      {tenantID, productID, code});
    if (!existing)
        return 0;
    // In the order of the first six placeholders of both statements below; the factor goes in as
    // text with six decimals, 12 as "12.000000".
    const QVariantList values{name, QString::number(factor, 'f', 6), isBase ? 1 : 0, isPurchaseDefault ? 1 : 0,
                              isSaleDefault ? 1 : 0, barcode};
    int id = 0;
    if (existing->Eof()) {
        id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_ProductUOM (UOMName, ConversionFactor, IsBase, IsPurchaseDefault, "
                           "IsSaleDefault, Barcode, TenantID, ProductID, UOMCode, IsActive) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            values + owner + QVariantList{code}, QStringLiteral("ProductUOMID")));
    } else {
        id = existing->Int(QStringLiteral("ProductUOMID"));
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_ProductUOM SET UOMName = ?, ConversionFactor = ?, IsBase = ?, "
                                          "IsPurchaseDefault = ?, IsSaleDefault = ?, Barcode = ?, IsActive = 1 "
                                          "WHERE ProductUOMID = ? AND TenantID = ?"),
                           values + QVariantList{id, tenantID}))
            return 0;
    }
    // The chain stops at the first failure, so Commit is reached only when every earlier step
    // succeeded.
    if (id <= 0
        || !gConn.Execute(QStringLiteral("UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ? AND TenantID = ?"),
                          {productID, tenantID})
        || (isBase && !CountIn(tenantID, productID, code)) || !tx.Commit())
        return 0;
    return id;
}

} // namespace

std::optional<db::Recordset> GetProductUOMs(int tenantID, int productID)
{
    return gConn.Query(QStringLiteral("SELECT UOMCode, UOMName, ConversionFactor, IsBase, IsPurchaseDefault, "
                                      "IsSaleDefault, Barcode FROM tbl_ProductUOM WHERE TenantID = ? AND ProductID = ? "
                                      "AND IsActive = 1 ORDER BY IsBase DESC, ConversionFactor, ProductUOMID"),
                       {tenantID, productID});
}

int SaveProductUOM(int tenantID, int productID, const QString& uomCode, const QString& uomName,
                   double conversionFactor, bool isBase, bool isPurchaseDefault, bool isSaleDefault,
                   const QString& barcode)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with 0 and negative factors.
    if (uomCode.trimmed().isEmpty() || !(conversionFactor > 0))
        return 0;
    return Save(tenantID, productID, uomCode, uomName, conversionFactor, isBase, isPurchaseDefault, isSaleDefault,
                barcode);
}

} // namespace mdlProductUnits
