#include "pos/mdlTillProduct.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlExpiryWarning.h"
#include "inventory/mdlProductHints.h"
#include "pricing/mdlPriceResolution.h"
#include "inventory/mdlStockMovement.h"

namespace mdlTillProduct {

namespace {

struct Kept {
    int tenantID = 0;
    TillProduct product;
};
std::optional<Kept> g_kept;

// How a read picks its product: a condition on the product-id column in %1 and its values, and
// whether only an active product may be found.
struct Pick {
    QString condition;
    QVariantList params;
    bool activeOnly = false;
    QString scanned; // a code: the factor of the product's unit that has it as its barcode is read too
};

// The product `pick` finds, with every column the till needs. The branch's available and on-hand
// quantities come from one read of its unexpired stock rows (an expired one is not for sale): a
// sale reads each of its products so. The warning of the row a sale draws first comes with them.
std::optional<TillProduct> Read(const QString& function, const Pick& pick, bool* failed)
{
    QVariantList params;
    QString columns = QStringLiteral("p.ProductID, p.ProductCode, p.ProductName, p.Category, p.SupplierID, p.SalesPrice, p.PurchasePrice, "
                                     "p.TaxRate, p.PriceCode, %1 AS Variants, st.BranchAvailable, st.BranchOnHand, ")
                          .arg(mdlProductHints::VariantCountColumn(QStringLiteral("p.ProductID"), &params));
    columns += mdlInventoryPolicy::NegativeStockPolicyColumns(QStringLiteral("p.ProductID"), &params);
    columns += QStringLiteral(", ") + mdlPriceResolution::WalkInColumns(&params);
    // The row a sale draws first, for the warning of its expiry as the line takes it.
    columns += QStringLiteral(", ")
        + mdlExpiryWarning::FirstRowColumns(QStringLiteral("FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                                           "AND s.ProductID = p.ProductID"),
                                            {gTenantID, gBranchID}, 0, QDate::currentDate(), &params);
    if (!pick.scanned.isEmpty()) {
        columns += QStringLiteral(", (SELECT MAX(ConversionFactor) FROM tbl_ProductUOM WHERE TenantID = ? "
                                  "AND ProductID = p.ProductID AND Barcode = ? AND IsActive = 1) AS ScannedFactor, "
                                  "(SELECT MIN(UOMCode) FROM tbl_ProductUOM WHERE TenantID = ? AND ProductID = p.ProductID "
                                  "AND Barcode = ? AND IsActive = 1) AS ScannedUnit");
        params << gTenantID << pick.scanned << gTenantID << pick.scanned;
    }
    params << gTenantID << gBranchID;
    const QString unexpired = mdlStockMovement::UnexpiredRow({}, &params);
    params += pick.params;
    const QString stock = QStringLiteral("SELECT ProductID, SUM(QuantityAvailable) AS BranchAvailable, "
                                         "SUM(QuantityOnHand) AS BranchOnHand FROM tbl_Stock WHERE TenantID = ? "
                                         "AND BranchID = ? AND %1 AND %2 GROUP BY ProductID")
                              .arg(unexpired, pick.condition.arg(QStringLiteral("ProductID")));
    params << gTenantID;
    params += pick.params;
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_Product p LEFT JOIN (%2) st ON st.ProductID = p.ProductID "
                                               "WHERE p.TenantID = ?%3 AND %4 ORDER BY p.ProductID LIMIT 1")
                                    .arg(columns, stock, pick.activeOnly ? QStringLiteral(" AND p.IsActive = 1") : QString(),
                                         pick.condition.arg(QStringLiteral("p.ProductID"))),
                                params, &error);
    *failed = !rs;
    if (!rs) {
        MsgBox(function + QStringLiteral(" Error: ") + error);
        return std::nullopt;
    }
    if (rs->Eof())
        return std::nullopt;
    TillProduct p;
    p.id = rs->Int(QStringLiteral("ProductID"));
    p.code = rs->Text(QStringLiteral("ProductCode"));
    p.name = rs->Text(QStringLiteral("ProductName"));
    p.category = rs->Text(QStringLiteral("Category"));
    p.supplierId = rs->Int(QStringLiteral("SupplierID"));
    p.salesPrice = rs->Money(QStringLiteral("SalesPrice"));
    p.purchasePrice = rs->Money(QStringLiteral("PurchasePrice"));
    p.taxRate = rs->Dbl(QStringLiteral("TaxRate"));
    p.variants = rs->Int(QStringLiteral("Variants"));
    p.available = Currency::FromVariant(rs->Value(QStringLiteral("BranchAvailable")));
    p.issue = mdlInventoryPolicy::IssueFactsOf(*rs);
    p.walkInPrice = mdlPriceResolution::WalkInPrice(*rs);
    p.hasFreeIssue = mdlPriceResolution::HasFreeIssue(*rs);
    p.expiryWarning = mdlExpiryWarning::FirstRowNotice(*rs, QDate::currentDate());
    if (!pick.scanned.isEmpty() && !rs->IsNull(QStringLiteral("ScannedFactor"))) {
        p.scannedUnits = rs->Money(QStringLiteral("ScannedFactor"));
        p.scannedUnit = rs->Text(QStringLiteral("ScannedUnit"));
    }
    return p;
}

} // namespace

std::optional<TillProduct> ReadByCode(const QString& code, bool* failed)
{
    // The code, the barcode and the unit's barcode each through their own index: an OR of them
    // read every product. A unit's barcode is that unit: its factor is read with it.
    const Pick byCode{QStringLiteral("%1 IN (SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ProductCode = ? "
                                     "UNION ALL SELECT ProductID FROM tbl_Barcode WHERE TenantID = ? "
                                     "AND BarcodeValue = ? AND IsActive = 1 UNION ALL SELECT ProductID "
                                     "FROM tbl_ProductUOM WHERE TenantID = ? AND Barcode = ? AND IsActive = 1)"),
                      {gTenantID, code, gTenantID, code, gTenantID, code},
                      true,
                      code};
    return Read(QStringLiteral("GetProductByCode"), byCode, failed);
}

std::optional<TillProduct> ReadById(int productID, bool* failed)
{
    const Pick byId{QStringLiteral("%1 = ?"), {productID}};
    return Read(QStringLiteral("GetProduct"), byId, failed);
}

void Keep(const TillProduct& product)
{
    g_kept = Kept{gTenantID, product};
}

std::optional<TillProduct> TakeKept(int productID)
{
    std::optional<TillProduct> kept;
    if (g_kept && g_kept->tenantID == gTenantID && g_kept->product.id == productID)
        kept = g_kept->product;
    g_kept.reset();
    return kept;
}

} // namespace mdlTillProduct
