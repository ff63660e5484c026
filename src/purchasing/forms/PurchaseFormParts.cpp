/*
 * Formats amounts, quantities and rates and paints the status label, so that the purchasing forms
 * look alike.
 */
#include "purchasing/forms/PurchaseFormParts.h"
#include "inventory/mdlStockMovement.h"
#include "widgets/HeaderBand.h"
#include <QLabel>

namespace PurchaseFormParts {

QString MoneyText(const Currency& amount)
{
    return amount.Round(2, Currency::Rounding::HalfAwayFromZero).Format();
}

QString QuantityText(const Currency& quantity)
{
    QString text = mdlStockMovement::QuantityText(quantity);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Commas go in from the right, so the places still to come do not shift: "-1234567.5" becomes
    // "-1234,567.5", then "-1,234,567.5". Stopping at the first digit keeps "-123" from turning
    // into "-,123".
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

QString RateText(double percent)
{
    return Currency::FromDouble(percent).Round(1, Currency::Rounding::HalfAwayFromZero).ToString(1);
}

void ShowStatus(QLabel* label, const QString& status, const QColor& background)
{
    label->setText(QStringLiteral("  ") + status);
    HeaderBand::Colour(label, Qt::white);
    if (background.isValid())
        HeaderBand::Fill(label, background);
}

} // namespace PurchaseFormParts
