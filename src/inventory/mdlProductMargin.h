#pragma once
// A product's fixed-margin rule (mode, value, basis on tbl_Product): the sell price it
// yields from the cost, shown to the user and stored as a setting. No price engine
// reads it; saving writes the rule, never a price.
#include "core/db/Currency.h"
#include "inventory/mdlListRows.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlProductMargin {

QStringList Modes();  // "OFF", "AMOUNT", "PERCENT"
QStringList Bases();  // "ONCOST", "ONSALE"
QStringList Filters(); // the manager's filter items, in order

struct Rule {
    bool found = false;
    Currency cost;
    QString mode = QStringLiteral("OFF"); // upper case; no rule reads "OFF"
    Currency value;
    QString basis = QStringLiteral("ONCOST");
};

// The tenant's product; found false for none.
Rule LoadRule(int productID);

// The sell price of the rule; 0 when the rule gives none.
Currency SellPrice(const QString& mode, const QString& basis, const Currency& cost, const Currency& value);
// The typed value; nothing when it is empty or not a number.
std::optional<Currency> ReadValue(const QString& typed);
// The preview line for the typed rule.
QString PreviewText(const QString& mode, const QString& basis, const Currency& cost, const QString& typedValue);
// "0.##"
QString ValueText(const Currency& value);

// Stores the rule on the tenant's product under PRODUCT_EDIT ("OFF" stores no mode).
// False with the reason in `error`.
bool SaveRule(int productID, const QString& mode, const QString& typedValue, const QString& basis, QString* error);

// The tenant's active products whose name or code contains the text, by name, at most
// 500, narrowed by the filter at `filterIndex`. Nothing, with `error`, when the query failed.
std::optional<mdlListRows::Table> ListRules(const QString& search, int filterIndex, QString* error);

} // namespace mdlProductMargin
