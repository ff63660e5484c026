#include "mdlReorderSuggestions.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlReorderSuggestions {

namespace {

// Product ids a step of the run covers: a step takes a moment, so progress moves and Stop answers.
constexpr int kReorderStep = 5000;

// The ids of the tenant's products that have a reorder level: first and last, 0 and -1 for none.
std::optional<std::pair<int, int>> ReorderProductIds(const QVariant& tenant)
{
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(ProductID), MAX(ProductID) FROM tbl_Product "
                                         "WHERE TenantID = ? AND ReorderLevel > 0"),
                          {tenant});
    if (!rs)
        return std::nullopt;
    if (rs->Eof() || rs->Value(0).isNull())
        return std::pair{0, -1};
    return std::pair{rs->Value(0).toInt(), rs->Value(1).toInt()};
}

bool SuggestForProducts(const QVariant& tenant, int firstId, int lastId, const QString& generated)
{
    return gConn.Execute(
        QStringLiteral(
            "INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID, CurrentStock, ReorderLevel, "
            "SuggestedQty, LastPurchasePrice, GeneratedDate, Status) "
            "SELECT ?, s.BranchID, s.ProductID, s.OnHand, p.ReorderLevel, "
            "CASE WHEN COALESCE(p.MaxStock, 0) > 0 THEN p.MaxStock - s.OnHand ELSE 2 * p.ReorderLevel - s.OnHand END, "
            "COALESCE(p.LastPurchasePrice, p.PurchasePrice, 0), ?, 'OPEN' "
            "FROM (SELECT BranchID, ProductID, SUM(COALESCE(QuantityOnHand, 0)) AS OnHand FROM tbl_Stock "
            "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND BranchID IS NOT NULL "
            "AND ProductID BETWEEN ? AND ? GROUP BY BranchID, ProductID) s "
            "JOIN tbl_Product p ON p.ProductID = s.ProductID AND p.TenantID = ? "
            "WHERE COALESCE(p.IsActive, 1) = 1 AND p.ReorderLevel > 0 AND s.OnHand <= p.ReorderLevel "
            "AND CASE WHEN COALESCE(p.MaxStock, 0) > 0 THEN p.MaxStock - s.OnHand "
            "ELSE 2 * p.ReorderLevel - s.OnHand END > 0"),
        {tenant, generated, tenant, firstId, lastId, tenant});
}

} // namespace

int GenerateReorderSuggestions(const WorkProgress& progress)
{
    const QVariant tenant = gTenantID;
    db::Transaction tx(gConn);
    // The tenant's row is the lock: a second generation waits for this one, then replaces it.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET TenantID = TenantID WHERE TenantID = ?"), {tenant})
        || !gConn.Execute(QStringLiteral("DELETE FROM tbl_ReorderSuggestion WHERE TenantID = ? AND Status = 'OPEN'"),
                          {tenant}))
        return -1;
    const auto ids = ReorderProductIds(tenant);
    if (!ids)
        return -1;
    const auto [firstId, lastId] = *ids;
    const int steps = lastId < firstId ? 0 : (lastId - firstId) / kReorderStep + 1;
    const QString generated = db::NowText();
    for (int step = 0; step < steps; ++step) {
        // Stopped: the transaction is undone, so the suggestions stand as they were.
        if (progress && !progress(step, steps))
            return -1;
        const int from = firstId + step * kReorderStep;
        if (!SuggestForProducts(tenant, from, std::min(lastId, from + kReorderStep - 1), generated))
            return -1;
    }
    if (progress && !progress(steps, steps))
        return -1;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_ReorderSuggestion WHERE TenantID = ? "
                                         "AND Status = 'OPEN'"),
                          {tenant});
    if (!rs || rs->Eof() || !tx.Commit())
        return -1;
    return rs->Value(0).toInt();
}

} // namespace mdlReorderSuggestions
