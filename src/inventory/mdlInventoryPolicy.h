#pragma once
// The negative-stock check a sales screen asks before it takes a line, and the stock
// quantity shown in the product's base unit beside its largest pack.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QString>
#include <QVariantList>
#include <optional>

namespace mdlInventoryPolicy {

// True when the quantity may be issued from the branch (0: the login branch): the
// product's policy rows decide, else the tenant's, else it may. A flag that is clear on
// any of the rows (NULL counts as set) refuses what the branch does not hold, summed
// over the product's unexpired rows there. Reservations play no part.
bool CanIssueQuantity(int productID, int branchID, Currency quantity);

// What that check decides on, as one read brings it beside the product: whether the policy
// rows let stock go below zero (nothing: no rows decide) and what the branch holds unexpired.
struct IssueFacts {
    std::optional<bool> allowsNegative;
    Currency onHand;
};
// Columns of those facts for the product in `productColumn`, for a select list; their
// values are appended to `params`.
QString IssueFactsColumns(const QString& productColumn, int branchID, QVariantList* params);
IssueFacts IssueFactsOf(const db::Recordset& row);
// The policy part alone, for a caller that asks the stock itself later.
QString NegativeStockPolicyColumns(const QString& productColumn, QVariantList* params);
std::optional<bool> NegativeStockPolicyOf(const db::Recordset& row);
bool MayIssue(const IssueFacts& facts, const Currency& quantity);

// "27 PCS (2 BOX + 3 PCS)": the quantity (#,##0.##) and the product's base unit, then
// the whole packs of its active unit with the largest factor above 1 and what is left.
QString FormatQuantityWithUOM(int productID, Currency quantity);
// The same from what the caller read already: the base unit, and the pack's code and
// factor as stored (empty: no pack).
QString FormatWithPack(Currency quantity, const QString& baseUnit, const QString& packCode, const QString& packFactor);

// #,##0.##: 1,234.5
QString QuantityText(Currency quantity);

} // namespace mdlInventoryPolicy
