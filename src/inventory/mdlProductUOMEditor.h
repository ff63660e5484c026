#pragma once
// The units of measure of one product as its editor keeps them: listed with their stored
// factor, saved and removed under the product rights with an audit row.
#include <QList>
#include <QString>
#include <optional>

namespace mdlProductUOMEditor {

struct Unit {
    QString code;
    QString name;
    QString factor = QStringLiteral("1"); // stored, up to six decimals without trailing zeros
    bool isBase = false;
    bool isPurchaseDefault = false;
    bool isSaleDefault = false;
    QString barcode;
};

// The product's active units of the tenant, the base unit first, then by factor. False
// with `error` filled when they cannot be read.
bool ListUnits(int productId, QList<Unit>* units, QString* error);

// The factor as typed: the number the text begins with, to six decimals; nothing when it
// is not above 0.
std::optional<QString> ReadFactor(const QString& typed);
// The stored factor as the list shows it ("0.####").
QString ListedFactor(const QString& factor);

// Adds the unit (PRODUCT_ADD) or changes the product's unit of that code (PRODUCT_EDIT),
// with its audit row. Refusals: "Please enter UOM Code", "Factor must be > 0", the rights,
// "Product not found" (not the tenant's);
// "Save failed." when nothing was written.
bool SaveUnit(int productId, Unit unit, QString* message);

// Marks the product's unit of that code removed (PRODUCT_EDIT), with its audit row.
bool RemoveUnit(int productId, const QString& code, QString* message);

} // namespace mdlProductUOMEditor
