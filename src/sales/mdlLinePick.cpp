#include "sales/mdlLinePick.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlMarginInfo.h"
#include "pricing/mdlPriceResolution.h"
#include "sales/mdlSaleHints.h"

namespace mdlLinePick {

QString Pick::MarginText(const Currency& sellingPrice) const
{
    return mayShowMargin ? mdlMarginInfo::MarginInfoText(cost, sellingPrice, activeOnHand) : QString();
}

Pick ReadPick(int productId, const Currency& quantity, int customerId, bool withLastSale, mdlDocumentRules::Kept& rules)
{
    Pick pick;
    if (productId <= 0)
        return pick;
    QVariantList params;
    QString columns = mdlSalesDocument::LineFactsColumns(&params);
    columns += QStringLiteral(", ") + mdlPriceResolution::PriceColumns(customerId, quantity, &params);
    columns += QStringLiteral(", ") + mdlMarginInfo::CanShowMarginColumn(&params) + QStringLiteral(" AS MayShowMargin");
    params << gTenantID << gBranchID;
    columns += QStringLiteral(", p.ProductID AS FoundID, p.PurchasePrice, COALESCE(p.IsBatchEnabled, 0) AS BatchEnabled, "
                              "(SELECT SUM(s.QuantityOnHand) FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                              "AND s.ProductID = q.ProductID AND COALESCE(s.IsActive, 1) = 1) AS ActiveOnHand");
    if (withLastSale)
        columns += QStringLiteral(", ls.*");
    QString sql = QStringLiteral("SELECT %1 FROM ").arg(columns) + mdlSalesDocument::ProductAsked(productId, &params);
    if (withLastSale)
        sql += QLatin1Char(' ') + mdlSaleHints::LastSaleJoin(productId, customerId, &params);
    mdlSalesDocument::ReadWithRules(sql, params, rules, [&](const db::Recordset& row) {
        pick.found = !row.IsNull(QStringLiteral("FoundID"));
        pick.facts = mdlSalesDocument::LineFactsOf(row);
        if (!pick.found)
            return;
        pick.price = mdlPriceResolution::PriceOf(row, &pick.priceSource);
        pick.mayShowMargin = row.Int(QStringLiteral("MayShowMargin")) > 0;
        pick.cost = row.Money(QStringLiteral("PurchasePrice"));
        pick.activeOnHand = row.Money(QStringLiteral("ActiveOnHand"));
        pick.batchEnabled = row.Int(QStringLiteral("BatchEnabled")) != 0;
        pick.priceInfo = mdlProductHints::PriceInfoOf(pick.cost, row.Money(QStringLiteral("SalesPrice")), pick.facts.issue.onHand);
        if (withLastSale)
            pick.lastSaleHint = mdlSaleHints::LastSaleHintOf(row, customerId);
    });
    return pick;
}

} // namespace mdlLinePick
