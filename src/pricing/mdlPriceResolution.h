#pragma once
// The selling price of a product for a quantity and a customer, with the rule that gave it,
// and the free quantity a sale earns. Every read is the current tenant's; a product or
// customer of another tenant counts as unknown.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QString>
#include <QVariantList>
#include <optional>

namespace mdlPriceResolution {

inline const QString kSourceCustomer = QStringLiteral("CUSTOMER_PRICING");
inline const QString kSourceQtyBreak = QStringLiteral("QTY_BREAK");
inline const QString kSourcePriceGroup = QStringLiteral("PRICE_GROUP");
inline const QString kSourceGroupDiscount = QStringLiteral("GROUP_DISCOUNT");
inline const QString kSourcePriceCode = QStringLiteral("PRICE_CODE");
inline const QString kSourceDefault = QStringLiteral("DEFAULT");

// The price of the code now: its active row in force with the latest start; 0 when none.
Currency GetPriceByCode(const QString& code);

// Tries, in order, the customer's newest price in force, the largest quantity break reached,
// the customer's price-group rule and then the group's default discount, the product's price
// code, and the sales price. A customer price, quantity break or group rule without a special
// price takes its discount percentage (else, a group rule, its discount amount) off the sales price. 0 with "DEFAULT" for a
// product the tenant does not have. `source` is always set.
Currency ResolvePrice(int productId, const Currency& quantity, int customerId, QString* source);
// The same in a caller's read of the product (as `p`): the columns the price is decided by,
// their values appended to `params`, and the price they give.
QString PriceColumns(int customerId, const Currency& quantity, QVariantList* params);
Currency PriceOf(const db::Recordset& row, QString* source);

// The discount, in cents, a percentage typed on a line of the product at `price` gives. Beside
// the quantity break that priced the line the two do not add: the larger applies, so a 5 % break
// with 2 % typed stays at the break's price and 10 % typed comes to 10 % off the sales price.
// Elsewhere it is the percentage of the line's gross. The price is read only when one is typed.
Currency TypedLineDiscount(int productId, const Currency& quantity, int customerId, const Currency& price,
                           const Currency& percent);

// Columns one read of a product (as `p`, with SalesPrice and PriceCode) adds so that a
// walk-in's price and free issue need no reads of their own; values appended to `params`.
QString WalkInColumns(QVariantList* params);
// A walk-in's price of the product from those columns, as ResolvePrice gives it: nothing when
// the product has quantity breaks, which need a read of their own for the quantity.
std::optional<Currency> WalkInPrice(const db::Recordset& product);
// A count of the free-issue rules in force of the product in `productExpression`, for a
// caller's column; its values appended to `params`.
QString FreeIssueCount(const QString& productExpression, QVariantList* params);
// Whether a free-issue rule of the product is in force, from those columns.
bool HasFreeIssue(const db::Recordset& product);

// The largest free quantity a rule of the product in force gives for the quantity sold
// (RATIO: per full buy quantity; EXACT: only for exactly the buy quantity), and the product
// given free (the product itself when no rule gives anything).
Currency GetFreeIssueQty(int productId, const Currency& quantity, int* freeProductId);

} // namespace mdlPriceResolution
