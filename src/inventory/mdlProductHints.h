#pragma once
// Read-only hints for the screens that pick a product: the price last paid, whether the
// product needs a variant or batch chosen, and its cost, price, stock and margin. Every
// answer is the current tenant's; a product id of 0 or below answers 0 or false unread.
#include "core/db/Currency.h"
#include <QString>
#include <QVariantList>

namespace mdlProductHints {

// The unit price of the product's line on the newest order (latest date, then highest id;
// any status) when above 0, else the product's purchase price.
Currency GetLastPurchasePrice(int productId);

// At least one active variant.
bool CountProductVariants(int productId);
// The count of the product's active variants as a column of the caller's read, for the product
// in `productColumn`; its value appended to `params`.
QString VariantCountColumn(const QString& productColumn, QVariantList* params);
bool IsProductBatchEnabled(int productId);
bool HasVariantsOrBatches(int productId);

// The product's purchase price; 0 for a product the tenant does not have.
Currency GetProductCost(int productId);
// On hand over the product's active stock rows of the branch (of every branch when the
// branch is 0 or below).
Currency GetOnHandQty(int productId, int branchId);

struct ProductPriceInfo {
    Currency purchasePrice;
    Currency salesPrice;
    Currency onHand;       // in the given branch
    double marginPct = 0;  // markup on cost; 0 without a purchase price
};
ProductPriceInfo GetProductPriceInfo(int productId, int branchId);
// The same from what the caller read already.
ProductPriceInfo PriceInfoOf(const Currency& purchasePrice, const Currency& salesPrice, const Currency& onHand);

} // namespace mdlProductHints
