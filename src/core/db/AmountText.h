#pragma once
// The one reading of an amount written as text, for every box and file: ASCII digits, an
// optional sign, grouping commas only between groups of three ("1,250,000.50"), an optional
// point and decimals. Decimals beyond the scale are rounded half to even, and the limit is
// checked after rounding. Anything else is refused with its reason, never read as another
// number.
#include <QString>
#include <QStringView>
#include <optional>

namespace AmountText {

// Whole: the text (blanks around it allowed) must be one number. Leading: the number the
// text begins with; what follows it is left unread, unless it would continue the number
// ("12,50", "1.250,50", "123١"), which refuses the text.
enum class Extent { Whole, Leading };

struct Reading {
    std::optional<qint64> units; // the count of 10^-decimals units; nothing when refused
    QString reason;              // why it was refused; empty when it was not
};

// Reads `text` as a count of 10^-decimals units (decimals 0..9), which must stay below 10^18.
// A Leading text that begins with no number reads as 0.
Reading Read(QStringView text, Extent extent, int decimals);

// "The amount is beyond ..." for money; the count of units for other scales.
QString TooLargeText(int decimals);

} // namespace AmountText
