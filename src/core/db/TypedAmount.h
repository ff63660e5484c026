#pragma once
// Numbers typed into the screens' boxes, read in the two ways the screens read them:
// by the number the text begins with ("120.50 rent" is 120.5, and a text that begins
// with none is 0), or as a whole text that must be one number. Both read the number as
// AmountText does: a number written otherwise ("12,50", "1.250,50", other scripts' digits)
// is refused, never read as another one.
#include "core/db/Currency.h"
#include <QString>
#include <optional>

namespace TypedAmount {

// Kept: a blank ends the leading number ("1 500" is 1). Dropped: blanks anywhere are
// removed first ("1 500" is 1500). Commas separate thousands in both ("1,500.00" is 1500).
enum class Separators { Kept, Dropped };

// The number `text` begins with (blanks before it skipped, a sign allowed), rounded half
// to even at four decimals. 0 when the text begins with no number; nothing, and `reason`
// told, when the number is refused (written wrongly, or too large for money after
// rounding), which the caller refuses as a bad amount, never reads as 0.
std::optional<Currency> Leading(const QString& text, Separators separators = Separators::Kept,
                                QString* reason = nullptr);

// The same number as a count of 10^-decimals units (decimals 0..9), rounded half to
// even; 0 when there is none, nothing when it is refused or does not fit 18 digits.
std::optional<qint64> LeadingScaled(const QString& text, int decimals);

// The same number rounded half to even to a whole one; 0 when there is none, nothing
// when it is refused or does not fit 18 digits.
std::optional<qint64> LeadingWhole(const QString& text);

// Which amounts Whole accepts.
enum class Sign { Any, ZeroOrAbove, AboveZero };

// The whole text as one number, as Currency::Parse reads it (blanks around it and
// thousands separators allowed: "1,500.00" is 1500); an empty box is 0. Nothing when
// it is no number, too large for money or its sign is refused.
std::optional<Currency> Whole(const QString& text, Sign sign = Sign::Any);

// Money typed into a box: as Whole reads it, and refused beyond the cent (money keeps 2
// decimals: "50.005" is never stored as 50.005 beside a page showing 50.01). Nothing, and
// `reason` told (what was typed and what to type instead), when it is refused.
std::optional<Currency> Money(const QString& text, Sign sign = Sign::Any, QString* reason = nullptr);

// The reason Money gives for an amount typed beyond the cent.
QString CentsRefusalText(const QString& text, const Currency& amount);

// Why a text typed as a number is none, and what to type instead ("The amount "12,5" has a
// comma that does not separate thousands. Type a point before the decimals, as in 2.5 or
// 1,250.50."); empty when the text is a number or blank.
QString RefusalText(const QString& text);

} // namespace TypedAmount
