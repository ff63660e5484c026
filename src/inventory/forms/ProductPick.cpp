/*
 * Runs the product search and turns the chosen code and name into a display text, with or without
 * the "Product: " prefix. The public functions share one helper and differ in where the result
 * goes.
 */
#include "inventory/forms/ProductPick.h"
#include "inventory/forms/ProductListView.h"
#include "widgets/SearchPickers.h"
#include <QLabel>

namespace ProductPick {

namespace {

int Pick(const QString& prefix, QString* text)
{
    QString code;
    QString name;
    // The picker hands back price and tax rate too; nothing here uses them.
    Currency price;
    double taxRate = 0;
    const int productId = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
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

bool SwitchProduct(int* productId, QString* productName, QLabel* label)
{
    QString caption;
    const int id = PickProductCaption(&caption);
    if (id <= 0)
        return false;
    *productId = id;
    *productName = caption;
    label->setText(caption);
    return true;
}

bool LaunchEditor(const QString& formName)
{
    QString product;
    if (const int id = PickProductForLauncher(&product); id > 0)
        ProductListView::OpenEditor(formName, id, product, nullptr);
    // True after a cancelled pick as well, so the result does not tell whether an editor was
    // shown.
    return true;
}

} // namespace ProductPick
