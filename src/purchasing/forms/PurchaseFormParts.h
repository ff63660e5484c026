#pragma once
// What the purchasing forms show alike: amounts and rates as the lists show them, and the
// status label (two blanks, the status, white on the status's colour).
#include "core/db/Currency.h"
#include <QColor>
#include <QString>

class QLabel;

namespace PurchaseFormParts {

// "#,##0.00", halves away from zero.
QString MoneyText(const Currency& amount);
// "#,##0" with the fraction kept as stored: 1,500 or 2.5.
QString QuantityText(const Currency& quantity);
// "0.0", halves away from zero.
QString RateText(double percent);
// An invalid colour leaves the label's colour as it is.
void ShowStatus(QLabel* label, const QString& status, const QColor& background);

} // namespace PurchaseFormParts
