#pragma once
// What the line options dialog offers for one product of the tenant: its active units,
// active variants and available serial numbers, and the texts it shows for them. Reads only.
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlSalesLineOptions {

struct Choice {
    int id = 0;
    QString text;
};

struct ProductFlags {
    bool multiUom = false;
    bool hasVariants = false;
    bool serialTracked = false;
};
// Each flag false for a product the tenant does not have or when the read failed.
ProductFlags ReadFlags(int productId);
// A column of a caller's read of the tenant's product row `p` (above 0 when the dialog has
// something to choose: another unit, a variant or an available serial); its values appended
// to `params`.
QString ChoicesColumn(const QString& productColumn, QVariantList* params);

// "BOX  (x12 base units)", the base unit first, then by code.
QList<Choice> Units(int productId);
// "CODE - Name: Large / Red / extra", by name then that text.
QList<Choice> Variants(int productId);
// Serial numbers AVAILABLE (or without a status), by number.
QList<Choice> Serials(int productId);

struct Unit {
    QString code;
    double factor = 1;
};
// The unit of the tenant's product-unit row; an empty code and factor 1 when none.
Unit ReadUnit(int productUomId);

// "2 unit(s) at x12 = 24 base units".
QString ConversionText(double quantity, double factor);
// The shortest decimal form of a quantity: 12, 1.5.
QString ShortNumber(double value);

} // namespace mdlSalesLineOptions
