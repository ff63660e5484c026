/*
 * Reads a product for a sales line in one SELECT and unpacks the row into a Pick. Other modules
 * supply pieces of the SQL and later read their own columns back from the same row, so a piece
 * dropped from the text also has to go from the row callback. The marks are positional, so values
 * must join the one shared list in the order their text stands in the finished statement.
 */
#include "sales/mdlLinePick.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlExpiryWarning.h"
#include "inventory/mdlMarginInfo.h"
#include "inventory/mdlStockMovement.h"
#include "pricing/mdlPriceResolution.h"
#include "sales/mdlSalesLineOptions.h"
#include "sales/mdlSaleHints.h"

namespace mdlLinePick {

QString Pick::MarginText(const Currency& sellingPrice) const
{
    return mayShowMargin ? mdlMarginInfo::MarginInfoText(cost, sellingPrice, activeOnHand) : QString();
}

Pick ReadPick(int productId, const Currency& quantity, int customerId, bool withLastSale, mdlDocumentRules::Kept& rules)
{
    Pick pick;
    // Without a product nothing is read: the Pick keeps its defaults, found false, and the rules
    // stay as they were.
    if (productId <= 0)
        return pick;
    QVariantList params;
    QString columns = mdlSalesDocument::LineFactsColumns(&params);
    columns += QStringLiteral(", ") + mdlPriceResolution::PriceColumns(customerId, quantity, &params);
    columns += QStringLiteral(", ") + mdlMarginInfo::CanShowMarginColumn(&params) + QStringLiteral(" AS MayShowMargin");
    columns += QStringLiteral(", ") + mdlSalesLineOptions::ChoicesColumn(QStringLiteral("q.ProductID"), &params)
        + QStringLiteral(" AS HasChoices");
    // A row whose IsActive is null counts as active. Each use of this text in the columns needs
    // its own tenant and branch values.
    const QString stockRows = QStringLiteral("FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                             "AND s.ProductID = q.ProductID AND COALESCE(s.IsActive, 1) = 1");
    params << gTenantID << gBranchID;
    const QString unexpired = mdlStockMovement::UnexpiredRow(QStringLiteral("s."), &params);
    // One pair for InStockValue and one for InStock; the pair for ActiveOnHand went in before the
    // values of its expiry condition, as its text does.
    params << gTenantID << gBranchID << gTenantID << gBranchID;
    // The issue takes a row's value at its average, so the rows in stock give the cost the sale books.
    columns += QStringLiteral(", p.ProductID AS FoundID, p.PurchasePrice, (SELECT SUM(s.QuantityOnHand) %1 AND %2) "
                              "AS ActiveOnHand, (SELECT SUM(s.StockValue) %1 AND s.QuantityOnHand > 0) AS InStockValue, "
                              "(SELECT SUM(s.QuantityOnHand) %1 AND s.QuantityOnHand > 0) AS InStock")
                   .arg(stockRows, unexpired);
    // The row a sale draws first, for the warning of its expiry, beside the days the branch warns within.
    const QDate today = QDate::currentDate();
    columns += QStringLiteral(", ") + mdlExpiryWarning::FirstRowColumns(stockRows, {gTenantID, gBranchID}, 0, today, &params);
    if (withLastSale)
        columns += QStringLiteral(", ls.*");
    QString sql = QStringLiteral("SELECT %1 FROM ").arg(columns) + mdlSalesDocument::ProductAsked(productId, &params);
    if (withLastSale)
        sql += QLatin1Char(' ') + mdlSaleHints::LastSaleJoin(productId, customerId, &params);
    mdlSalesDocument::ReadWithRules(sql, params, rules, [&](const db::Recordset& row) {
        // A row can come back without the product, so FoundID tells whether there is one. The line
        // facts are taken either way.
        pick.found = !row.IsNull(QStringLiteral("FoundID"));
        pick.facts = mdlSalesDocument::LineFactsOf(row);
        if (!pick.found)
            return;
        pick.price = mdlPriceResolution::PriceOf(row, &pick.priceSource);
        pick.mayShowMargin = row.Int(QStringLiteral("MayShowMargin")) > 0;
        const Currency inStock = row.Money(QStringLiteral("InStock"));
        // Rows holding 40 units worth 500 give a cost of 12.50; with nothing above zero in stock
        // the purchase price stands in, which also avoids dividing by zero.
        pick.cost = inStock > Currency() ? mdlStockMovement::RowAverage(row.Money(QStringLiteral("InStockValue")), inStock)
                                         : row.Money(QStringLiteral("PurchasePrice"));
        // Unlike InStock this leaves out expired rows but counts negative ones: unexpired rows of
        // 10 and -3 give 7 here and 10 there.
        pick.activeOnHand = row.Money(QStringLiteral("ActiveOnHand"));
        pick.hasChoices = row.Int(QStringLiteral("HasChoices")) > 0;
        pick.priceInfo = mdlProductHints::PriceInfoOf(pick.cost, row.Money(QStringLiteral("SalesPrice")), pick.facts.issue.onHand);
        pick.expiryWarning = mdlExpiryWarning::FirstRowNotice(row, today);
        if (withLastSale)
            pick.lastSaleHint = mdlSaleHints::LastSaleHintOf(row, customerId);
    });
    return pick;
}

} // namespace mdlLinePick
