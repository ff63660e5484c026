#include "TypedAmount.h"
#include "AmountText.h"
#include <QRegularExpression>

namespace TypedAmount {

namespace {

constexpr int kMoneyDecimals = 4;

// The leading number as a count of 10^-decimals units; 0 when there is none, nothing
// (and `reason`) when it is refused.
std::optional<qint64> ReadLeading(const QString& text, int decimals, Separators separators, QString* reason)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    const AmountText::Reading reading = AmountText::Read(
        separators == Separators::Dropped ? QString(text).remove(blanks) : text, AmountText::Extent::Leading, decimals);
    if (!reading.units && reason)
        *reason = reading.reason;
    return reading.units;
}

} // namespace

std::optional<Currency> Leading(const QString& text, Separators separators, QString* reason)
{
    const std::optional<qint64> raw = ReadLeading(text, kMoneyDecimals, separators, reason);
    return raw ? std::optional<Currency>(Currency::FromRaw(*raw)) : std::nullopt;
}

std::optional<qint64> LeadingScaled(const QString& text, int decimals)
{
    return ReadLeading(text, decimals, Separators::Kept, nullptr);
}

std::optional<qint64> LeadingWhole(const QString& text)
{
    return ReadLeading(text, 0, Separators::Kept, nullptr);
}

std::optional<Currency> Whole(const QString& text, Sign sign)
{
    Currency value;
    if (!text.trimmed().isEmpty() && !Currency::Parse(text, value))
        return std::nullopt;
    if ((sign == Sign::ZeroOrAbove && value < Currency()) || (sign == Sign::AboveZero && value <= Currency()))
        return std::nullopt;
    return value;
}

QString RefusalText(const QString& text)
{
    Currency value;
    QString reason;
    if (text.trimmed().isEmpty() || Currency::Parse(text, value, &reason))
        return {};
    return reason + QStringLiteral(" Type a point before the decimals, as in 2.5 or 1,250.50.");
}

} // namespace TypedAmount
