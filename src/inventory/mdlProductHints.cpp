/*
 * Answers small questions about one product with one or two reads each and stores nothing. Ids of
 * 0 or below are turned away before a statement is built, and the reads are limited to gTenantID.
 * Single amounts go through MoneyOf. The price hint falls back from the last order to the
 * product's own cost, and the price summary leaves its arithmetic to PriceInfoOf, which callers
 * with figures at hand can use directly.
 */
#include "inventory/mdlProductHints.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlProductHints {

namespace {

Currency MoneyOf(const QString& sql, const QVariantList& params)
{
    return Currency::FromVariant(ExecScalar(sql, params));
}

} // namespace

Currency GetLastPurchasePrice(int productId)
{
    if (productId <= 0)
        return {};
    // PostgreSQL puts nulls first in falling order, so without NULLS LAST an order with no date
    // would pass for the newest. The order id settles orders of the same day.
    const Currency ordered =
        MoneyOf(QStringLiteral("SELECT l.UnitPrice FROM tbl_PurchaseOrderLine l JOIN tbl_PurchaseOrder o "
                               "ON o.PurchaseOrderID = l.PurchaseOrderID WHERE l.ProductID = ? AND o.TenantID = ? "
                               "ORDER BY o.PODate DESC NULLS LAST, o.PurchaseOrderID DESC LIMIT 1"),
                {productId, gTenantID});
    // Only the newest line is looked at. If it has price 0, an older one at 12.50 is not used; a
    // product cost of 10.00 is the answer.
    if (ordered > Currency())
        return ordered;
    return GetProductCost(productId);
}

// Answers yes or no despite its name; the count itself stays inside.
bool CountProductVariants(int productId)
{
    if (productId <= 0)
        return false;
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + VariantCountColumn(QStringLiteral("?"), &params);
    // The tenant's value is in `params` already, put there by VariantCountColumn, and its
    // placeholder comes before the product's. The product id must therefore be appended after that
    // call.
    return ExecScalar(sql, params << productId).toInt() > 0;
}

// Call it when `params` holds exactly the values of the placeholders that come earlier in the
// statement, as the tenant is appended at once. `productColumn` goes into the SQL text, so it must
// be a column name or a "?".
QString VariantCountColumn(const QString& productColumn, QVariantList* params)
{
    *params << gTenantID;
    return QStringLiteral("(SELECT COUNT(*) FROM tbl_ProductVariant v WHERE v.TenantID = ? AND v.ProductID = %1 "
                          "AND COALESCE(v.IsActive, 1) = 1)")
        .arg(productColumn);
}

bool IsProductBatchEnabled(int productId)
{
    return productId > 0
        && ExecScalar(QStringLiteral("SELECT COALESCE(IsBatchEnabled, 0) FROM tbl_Product WHERE ProductID = ? "
                                     "AND TenantID = ?"),
                      {productId, gTenantID})
                   .toInt()
               != 0;
}

bool HasVariantsOrBatches(int productId)
{
    // The batch flag is read only when the product has no active variant.
    return CountProductVariants(productId) || IsProductBatchEnabled(productId);
}

Currency GetProductCost(int productId)
{
    if (productId <= 0)
        return {};
    return MoneyOf(QStringLiteral("SELECT PurchasePrice FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                   {productId, gTenantID});
}

Currency GetOnHandQty(int productId, int branchId)
{
    if (productId <= 0)
        return {};
    // Without a branch the filter on BranchID is left out, which adds up all branches of the
    // tenant.
    if (branchId <= 0)
        return MoneyOf(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ? "
                                      "AND COALESCE(IsActive, 1) = 1"),
                       {gTenantID, productId});
    return MoneyOf(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? "
                                  "AND ProductID = ? AND COALESCE(IsActive, 1) = 1"),
                   {gTenantID, branchId, productId});
}

ProductPriceInfo GetProductPriceInfo(int productId, int branchId)
{
    if (productId <= 0)
        return {};
    auto rs = OpenRS(QStringLiteral("SELECT PurchasePrice, SalesPrice FROM tbl_Product WHERE ProductID = ? "
                                    "AND TenantID = ?"),
                     {productId, gTenantID});
    // A failed read and an unknown product both give prices of zero, and with them a margin of 0.
    const bool found = rs && !rs->Eof();
    return PriceInfoOf(found ? rs->Money(QStringLiteral("PurchasePrice")) : Currency(),
                       found ? rs->Money(QStringLiteral("SalesPrice")) : Currency(),
                       MoneyOf(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? "
                                              "AND ProductID = ? AND BranchID = ?"),
                               {gTenantID, productId, branchId}));
}

ProductPriceInfo PriceInfoOf(const Currency& purchasePrice, const Currency& salesPrice, const Currency& onHand)
{
    ProductPriceInfo info{purchasePrice, salesPrice, onHand};
    // Bought at 80 and sold at 100 gives 20 / 80 * 100 = 25; sold at 60 it gives -25. The test
    // keeps a zero cost out of the division.
    if (info.purchasePrice > Currency())
        info.marginPct = (info.salesPrice - info.purchasePrice).ToDouble() / info.purchasePrice.ToDouble() * 100.0;
    return info;
}

} // namespace mdlProductHints
