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

// One product's price figures and automatic update rules, as the settings dialog shows them.
struct Settings {
    bool found = false;
    Currency purchasePrice, salesPrice, averageCost, lastPurchasePrice;
    QString lastPurchaseDate; // "yyyy-mm-dd"; empty when never purchased
    bool autoCost = true;
    bool autoAvgCost = true;
    bool autoSellingPrice = false;
    Currency marginPct;
};
Settings LoadSettings(int productId);

// Stores the three rules and the margin (read leniently, 0 to 999) of a product of the
// tenant; needs PRODUCT_EDIT. False with the message to show when nothing was stored.
bool SaveSettings(int productId, bool autoCost, bool autoAvgCost, bool autoSellingPrice, const QString& marginText,
                  QString* error);
extern const QString kMarginRange; // "Margin must be between 0 and 999"

} // namespace mdlProductPriceSettings
