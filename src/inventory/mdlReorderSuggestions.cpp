#include "mdlReorderSuggestions.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlReorderSuggestions {

namespace {

// Product ids a step of the run covers: a step takes a moment, so progress moves and Stop answers.
constexpr int kReorderStep = 5000;

// The ids of the tenant's products that have a reorder level: first and last, 0 and -1 for none.
// Each end is read along the key, stopping at its first product with a level.
std::optional<std::pair<int, int>> ReorderProductIds(const QVariant& tenant)
{
    const QString end = QStringLiteral("(SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ReorderLevel > 0 "
                                       "ORDER BY ProductID %1 LIMIT 1)");
    auto rs = gConn.Query(QStringLiteral("SELECT %1 AS FirstID, %2 AS LastID")
                              .arg(end.arg(QStringLiteral("ASC")), end.arg(QStringLiteral("DESC"))),
                          {tenant, tenant});
    if (!rs)
        return std::nullopt;
    if (rs->Eof() || rs->Value(0).isNull())
        return std::pair{0, -1};
    return std::pair{rs->Value(0).toInt(), rs->Value(1).toInt()};
}

// The suggestions of the step's products, added to `written`. The step reads its products along
// the key, each once, and their stock rows through the product's index, grouped by branch.
bool SuggestForProducts(const QVariant& tenant, int firstId, int lastId, const QString& generated, int* written)
{
    const QString onHand = QStringLiteral("SUM(COALESCE(s.QuantityOnHand, 0))");
    const QString suggested = QStringLiteral("CASE WHEN COALESCE(p.MaxStock, 0) > 0 THEN p.MaxStock - %1 "
                                             "ELSE 2 * p.ReorderLevel - %1 END")
                                  .arg(onHand);
    int added = 0;
    if (!gConn.Execute(
            QStringLiteral(
                "INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID, CurrentStock, ReorderLevel, "
                "SuggestedQty, LastPurchasePrice, GeneratedDate, Status) "
                "SELECT p.TenantID, s.BranchID, p.ProductID, %1, p.ReorderLevel, %2, "
                "COALESCE(p.LastPurchasePrice, p.PurchasePrice, 0), ?, 'OPEN' "
                "FROM tbl_Product p JOIN tbl_Stock s ON s.ProductID = p.ProductID AND s.TenantID = p.TenantID "
                "AND COALESCE(s.IsActive, 1) = 1 AND s.BranchID IS NOT NULL "
                "WHERE p.TenantID = ? AND p.ProductID BETWEEN ? AND ? AND COALESCE(p.IsActive, 1) = 1 "
                "AND p.ReorderLevel > 0 "
                "GROUP BY p.ProductID, s.BranchID HAVING %1 <= p.ReorderLevel AND %2 > 0")
                .arg(onHand, suggested),
            {generated, tenant, firstId, lastId}, nullptr, &added))
        return false;
    *written += added;
    return true;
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
    // Under the tenant's lock, with the open ones deleted, the open suggestions are those written.
    int written = 0;
    for (int step = 0; step < steps; ++step) {
        // Stopped: the transaction is undone, so the suggestions stand as they were.
        if (progress && !progress(step, steps))
            return -1;
        const int from = firstId + step * kReorderStep;
        if (!SuggestForProducts(tenant, from, std::min(lastId, from + kReorderStep - 1), generated, &written))
            return -1;
    }
    if ((progress && !progress(steps, steps)) || !tx.Commit())
        return -1;
    // The run replaced most of the table: the list read next is planned on what it now holds, not
    // on what the planner last sampled (an empty table before a tenant's first run).
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        gConn.Execute(QStringLiteral("ANALYZE tbl_ReorderSuggestion"));
    return written;
}

} // namespace mdlReorderSuggestions
