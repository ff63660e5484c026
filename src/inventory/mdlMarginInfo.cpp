/*
 * Works out margins for a single selling price and for a whole cart, and builds the one-line text
 * that shows them. Cost and stock come from mdlProductHints, and the right to see them from
 * mdlEngineCommon. BuildMarginInfoText checks that right itself, while MarginInfoText and
 * ComputeCartMargin leave it to their caller.
 */
#include "inventory/mdlMarginInfo.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlProductHints.h"
#include <QHash>

namespace mdlMarginInfo {

bool CanShowMargin()
{
    return mdlEngineCommon::UserRoleAllows(kShowMarginKey);
}

QString CanShowMarginColumn(QVariantList* params)
{
    return mdlEngineCommon::UserRoleAllowsColumn(kShowMarginKey, params);
}

QString GetPriceSourceCaption(const QString& tag)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("CUSTOMER_PRICING"), QStringLiteral("Customer Special Price")},
        {QStringLiteral("QTY_BREAK"), QStringLiteral("Quantity Break")},
        {QStringLiteral("PRICE_GROUP"), QStringLiteral("Price Category (special)")},
        {QStringLiteral("GROUP_DISCOUNT"), QStringLiteral("Price Category (discount)")},
        {QStringLiteral("PRICE_CODE"), QStringLiteral("Price Code")},
        {QStringLiteral("MANUAL"), QStringLiteral("Manual Price")},
        {QStringLiteral("DEFAULT"), QStringLiteral("Standard Sales Price")},
    };
    return captions.value(tag.toUpper(), tag);
}

QString BuildMarginInfoText(int productId, const Currency& sellingPrice, int branchId)
{
    // The right is tested before cost and stock are read, so a user without it causes neither
    // lookup.
    if (!CanShowMargin())
        return {};
    return MarginInfoText(mdlProductHints::GetProductCost(productId), sellingPrice,
                          mdlProductHints::GetOnHandQty(productId, branchId));
}

QString MarginInfoText(const Currency& cost, const Currency& sellingPrice, const Currency& stock)
{
    const Currency margin = sellingPrice - cost;
    // The percentage is of the selling price, not of the cost: sell 100, cost 80 gives 20 / 100 =
    // 20.0%. A price of zero or below shows 0.0 and avoids a division by zero.
    const double percent = sellingPrice > Currency() ? margin.ToDouble() / sellingPrice.ToDouble() * 100.0 : 0.0;
    return QStringLiteral("Cost %1 | Sell %2 | Margin %3 (%4%) | Stock %5")
        .arg(cost.Format(), sellingPrice.Format(), margin.Format(), QString::number(percent, 'f', 1),
             mdlEngineCommon::GroupedNumber(stock));
}

Currency ComputeCartMargin(const QList<CartLine>& lines)
{
    Currency total;
    for (const CartLine& line : lines) {
        if (line.productId < 1)
            continue;
        const Currency unitMargin = line.unitPrice - mdlProductHints::GetProductCost(line.productId);
        // Raw() counts ten-thousandths, so dividing by 10000 restores the scale: a unit margin of
        // 20.00 and a quantity of 2.5 (raw 25000) add 50.00. A line sold below cost lowers the
        // total.
        total += unitMargin.MulDiv(line.quantity.Raw(), 10000);
    }
    return total;
}

} // namespace mdlMarginInfo
