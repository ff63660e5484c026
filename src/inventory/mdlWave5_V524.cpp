/*
 * Answers product questions from three tables of the current tenant: the active variants, the
 * quantity discount that applies, and the reorder suggestions worked out from stock. The first two
 * are single reads, while the third rewrites the tenant's open suggestions in one transaction.
 */
#include "inventory/mdlWave5_V524.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlWave5_V524 {

// PO and CO turn a missing override into 0, so a caller cannot tell an override of 0 from none.
// Variants without a size or colour come first.
std::optional<db::Recordset> GetProductVariants(int productId)
{
    return gConn.Query(QStringLiteral("SELECT VariantID, VariantCode, VariantName, AttrSize, AttrColor, AttrOther, "
                                      "Barcode, COALESCE(PriceOverride, 0) AS PO, COALESCE(CostOverride, 0) AS CO "
                                      "FROM tbl_ProductVariant WHERE TenantID = ? AND ProductID = ? AND IsActive = 1 "
                                      "ORDER BY AttrSize NULLS FIRST, AttrColor NULLS FIRST, VariantCode"),
                       {gTenantID, productId});
}

// The highest threshold not above the quantity wins. With breaks at 10 and 50, a quantity of 60
// takes the one at 50, 49 takes the one at 10, and 9 finds no row and gets 0. The special price is
// cleared first, so it is 0 on the early return too.
Currency GetQuantityBreak(int productId, const Currency& quantity, Currency* specialPrice)
{
    *specialPrice = {};
    auto rs = gConn.Query(QStringLiteral("SELECT DiscountPct, SpecialPrice FROM tbl_QuantityBreak WHERE TenantID = ? "
                                         "AND ProductID = ? AND MinQuantity <= ? AND COALESCE(IsActive, 1) = 1 "
                                         "ORDER BY MinQuantity DESC LIMIT 1"),
                          {gTenantID, productId, QVariant::fromValue(quantity)});
    if (!rs || rs->Eof())
        return {};
    *specialPrice = rs->Money(QStringLiteral("SpecialPrice"));
    return rs->Money(QStringLiteral("DiscountPct"));
}

// On hand is summed over the active stock rows of a product in a branch, and a sum equal to the
// reorder level already counts as low. With level 10 and 4 on hand, the suggestion is 2 * 10 - 4 =
// 16, or 50 - 4 = 46 when the maximum is 50. With a maximum of 8 and 9 on hand the result is -1,
// and the row is left out. Only OPEN suggestions are deleted, so those in another status survive.
int GenerateReorderSuggestions()
{
    const QVariant tenant = gTenantID;
    db::Transaction tx(gConn);
    // The tenant's row is the lock: a second generation waits for this one, then replaces it.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET TenantID = TenantID WHERE TenantID = ?"), {tenant})
        || !gConn.Execute(QStringLiteral("DELETE FROM tbl_ReorderSuggestion WHERE TenantID = ? AND Status = 'OPEN'"),
                          {tenant})
        || !gConn.Execute(
            QStringLiteral(
                "INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID, CurrentStock, ReorderLevel, "
                "SuggestedQty, LastPurchasePrice, GeneratedDate, Status) "
                "SELECT ?, s.BranchID, s.ProductID, s.OnHand, p.ReorderLevel, "
                "CASE WHEN COALESCE(p.MaxStock, 0) > 0 THEN p.MaxStock - s.OnHand ELSE 2 * p.ReorderLevel - s.OnHand END, "
                "COALESCE(p.LastPurchasePrice, p.PurchasePrice, 0), ?, 'OPEN' "
                "FROM (SELECT BranchID, ProductID, SUM(COALESCE(QuantityOnHand, 0)) AS OnHand FROM tbl_Stock "
                "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND BranchID IS NOT NULL "
                "GROUP BY BranchID, ProductID) s "
                "JOIN tbl_Product p ON p.ProductID = s.ProductID AND p.TenantID = ? "
                "WHERE COALESCE(p.IsActive, 1) = 1 AND p.ReorderLevel > 0 AND s.OnHand <= p.ReorderLevel "
                "AND CASE WHEN COALESCE(p.MaxStock, 0) > 0 THEN p.MaxStock - s.OnHand "
                "ELSE 2 * p.ReorderLevel - s.OnHand END > 0"),
            {tenant, db::NowText(), tenant, tenant}))
        return -1;
    // Counted inside the transaction, while the tenant's row is still locked, so another
    // generation cannot change the number.
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_ReorderSuggestion WHERE TenantID = ? "
                                         "AND Status = 'OPEN'"),
                          {tenant});
    // The count has to succeed before Commit is tried, so -1 means that nothing was replaced.
    if (!rs || rs->Eof() || !tx.Commit())
        return -1;
    return rs->Value(0).toInt();
}

} // namespace mdlWave5_V524
