/*
 * Formats amounts, rates and status labels for purchase forms.
 */
#include "widgets/PurchaseFormParts.h"
#include "widgets/HeaderBand.h"
#include <QLabel>

namespace PurchaseFormParts {

QString MoneyText(const Currency& amount)
{
    // Halves move away from zero: 2.345 becomes 2.35 and -2.345 becomes -2.35.
    return amount.Round(2, Currency::Rounding::HalfAwayFromZero).Format();
}

QString RateText(double percent)
{
    // One decimal is kept, so 12.25 becomes 12.3.
    return Currency::FromDouble(percent).Round(1, Currency::Rounding::HalfAwayFromZero).ToString(1);
}

void ShowStatus(QLabel* label, const QString& status, const QColor& background)
{
    label->setText(QStringLiteral("  ") + status);
    HeaderBand::Colour(label, Qt::white);
    // An invalid colour skips the fill.
    if (background.isValid())
        HeaderBand::Fill(label, background);
}

} // namespace PurchaseFormParts
