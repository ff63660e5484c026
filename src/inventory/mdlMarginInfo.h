#pragma once
// Cost, margin and stock as sales staff who hold SHOW_MARGIN see them while they enter a
// line or ring up a cart, and the captions of the price rules.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlMarginInfo {

inline const QString kShowMarginKey = QStringLiteral("SHOW_MARGIN");

// The system administrator, or a user whose role (read from the user row) holds SHOW_MARGIN
// in this tenant.
bool CanShowMargin();
// The same as a column of a caller's read (above 0 when allowed); its values appended to `params`.
QString CanShowMarginColumn(QVariantList* params);

// The caption of a price source tag in any case; an unknown tag comes back as given.
QString GetPriceSourceCaption(const QString& tag);

// "Cost 80.00 | Sell 100.00 | Margin 20.00 (20.0%) | Stock 12.5", per unit; empty without
// the right.
QString BuildMarginInfoText(int productId, const Currency& sellingPrice, int branchId);
// The same text from what the caller read, whose right to see it the caller checked.
QString MarginInfoText(const Currency& cost, const Currency& sellingPrice, const Currency& stock);

struct CartLine {
    int productId = 0;
    Currency unitPrice;
    Currency quantity;
};
// Sum of (price - cost) x quantity over the lines with a product.
Currency ComputeCartMargin(const QList<CartLine>& lines);

} // namespace mdlMarginInfo
