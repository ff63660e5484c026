#pragma once
// Amounts in words for printed documents, in the Indian grouping (Thousand, Lakh,
// Crore): 4567.5 is "Four Thousand Five Hundred and Sixty Seven and Fifty Cents Only".
#include "core/db/Currency.h"
#include <QString>

namespace mdlAmountInWords {

// Rounded to whole cents (half away from zero, carried into the units); "Zero" for
// what rounds to nothing, "Minus " before a negative amount.
QString AmountInWords(Currency amount);

// The words of a whole number of 0 or more; "" for 0.
QString NumberToWords(qint64 number);
// The words of 0 to 99; "" for 0.
QString TwoDigitsToWords(int number);

} // namespace mdlAmountInWords
