#pragma once
// Numbers typed into the books' screens, read by their leading part: "120.50 rent" is
// 120.5, and a text that does not begin with a number counts as 0.
#include "core/db/Currency.h"
#include <QString>

namespace mdlTypedNumber {

// The number at the start of `text` as a count of 10^-decimals units (decimals 0..9),
// rounded half to even; 0 when there is none or it does not fit.
qint64 LeadingScaled(const QString& text, int decimals);

// Money: four decimals.
Currency LeadingAmount(const QString& text);

} // namespace mdlTypedNumber
