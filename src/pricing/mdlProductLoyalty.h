#pragma once
// Which of the tenant's products earn loyalty points, and with which multiplier. Writes
// need PRODUCT_EDIT and the manager's QUOTATION_APPROVE (refused naming it) and a multiplier above 0 (at most what the column holds): a product
// stops earning only by its earning switch.
#include "inventory/mdlListRows.h"
#include <optional>

namespace mdlProductLoyalty {

QStringList Filters(); // "All products", "Earns points (ON)", "No points (OFF)", "Multiplier <> 1"

// The tenant's active products matching the search and filter, by name, at most 500:
// name, code, category, "ON"/"OFF", the multiplier with "x", the id.
std::optional<mdlListRows::Table> ListProducts(const QString& search, int filter, QString* error);

// The stored settings of the tenant's product; nothing when there is none.
struct Settings {
    bool earns = true;
    QString multiplier; // as the editor shows it: "1.", "1.5"
};
std::optional<Settings> ReadSettings(int productID);

// The typed multiplier, or nothing with the message.
std::optional<Currency> ReadMultiplier(const QString& typed, QString* message);
// "2", "1.5": the multiplier in the bulk question.
QString PlainMultiplier(const Currency& multiplier);

// False with the refusal or "Save error: " / "Bulk apply error: " and the database's text.
bool SaveProduct(int productID, bool earns, const QString& typedMultiplier, QString* message);
// One statement over the tenant's listed products.
bool BulkApply(const QList<int>& productIDs, bool earns, const Currency& multiplier, QString* message);

} // namespace mdlProductLoyalty
