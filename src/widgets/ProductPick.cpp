/*
 * Runs the product search for both callers, which differ only in the prefix of the text they get
 * back.
 */
#include "widgets/ProductPick.h"
#include "widgets/SearchPickers.h"

namespace ProductPick {

namespace {

int Pick(const QString& prefix, QString* text)
{
    QString code;
    QString name;
    Currency price;
    double taxRate = 0;
    const int productId = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    // Code A1 and name Tea give "Product: A1 - Tea" with the caption's prefix.
    if (productId > 0)
        *text = prefix + code + QStringLiteral(" - ") + name;
    return productId;
}

} // namespace

int PickProductForLauncher(QString* displayText)
{
    return Pick({}, displayText);
}

int PickProductCaption(QString* caption)
{
    return Pick(QStringLiteral("Product: "), caption);
}

} // namespace ProductPick
