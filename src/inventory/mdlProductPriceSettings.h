#pragma once
// The list of the price settings manager: the tenant's active products with their
// automatic price-update rules, searched and filtered by rule.
#include "inventory/mdlListRows.h"
#include <QStringList>
#include <optional>

namespace mdlProductPriceSettings {

QStringList Filters(); // the filter items, in order

// The markup on the purchase price, "0.0", or "-" when the purchase price is 0 or less.
QString MarginText(const Currency& purchasePrice, const Currency& salesPrice);

// The tenant's active products whose name, code or category contains the text, by name,
// at most 500, narrowed by the filter at `filterIndex`. Nothing, with `error`, when the
// query failed.
std::optional<mdlListRows::Table> ListSettings(const QString& search, int filterIndex, QString* error);

} // namespace mdlProductPriceSettings
