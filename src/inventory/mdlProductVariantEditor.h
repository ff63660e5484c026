#pragma once
// The variants of one product as its editor keeps them: the stored values (an empty
// override stays empty, 0 stays 0), saved and removed under the product rights with an
// audit row; a save marks the product as having variants.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlProductVariantEditor {

struct Variant {
    int id = 0; // 0: a new variant
    QString code, name, size, color, other, barcode;
    std::optional<Currency> priceOverride; // none: the product's own
    std::optional<Currency> costOverride;
};

// The product's active variants of the tenant by size, colour and code. False with
// `error` filled when they cannot be read.
bool ListVariants(int productId, QList<Variant>* variants, QString* error);

// An override as typed: none for a blank box, else the number the text begins with; none
// too for a number too large for money, which the screen refuses before it saves.
std::optional<Currency> ReadOverride(const QString& typed);
// An override as its box shows it: empty for none, else up to four decimals.
QString OverrideText(const std::optional<Currency>& value);
// An override as the list shows it: "0.00" above 0, else "-".
QString ListedOverride(const std::optional<Currency>& value);

// Adds (PRODUCT_ADD) or changes (PRODUCT_EDIT) the tenant's variant of the product,
// trimmed, and marks the product, in one transaction with the audit row. Refusals:
// "Code is required", the rights, "Save error: " with the reason.
bool SaveVariant(int productId, Variant variant, int* id, QString* message);

// Marks the tenant's variant removed (PRODUCT_EDIT), with its audit row.
bool RemoveVariant(int variantId, QString* message);

} // namespace mdlProductVariantEditor
