#include "TypedAmount.h"
#include <QRegularExpression>

namespace TypedAmount {

namespace {

constexpr int kMoneyDecimals = 4;
constexpr int kMaxScaledDecimals = 9;
constexpr int kMaxScaledDigits = 18; // any count of 18 digits fits 63 bits

qint64 PowerOfTen(int exponent)
{
    qint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The leading number as a count of 10^-decimals units; 0 when there is none, nothing
// when it does not fit.
std::optional<qint64> ReadLeading(const QString& text, int decimals, Separators separators)
{
    static const QRegularExpression blanksAndSeparators(QStringLiteral("[\\s,]"));
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m =
        leading.match(separators == Separators::Dropped ? QString(text).remove(blanksAndSeparators) : text);
    QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;
    if (decimals < 0 || decimals > kMaxScaledDecimals)
        return std::nullopt;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() + decimals > kMaxScaledDigits)
        return std::nullopt;

    qint64 value = whole.toLongLong() * PowerOfTen(decimals)
        + fraction.left(decimals).leftJustified(decimals, QLatin1Char('0')).toLongLong();
    // Half to even: the first dropped digit decides, the ones after it break a tie.
    const QString dropped = fraction.mid(decimals);
    if (!dropped.isEmpty()) {
        static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
        const int first = dropped.at(0).digitValue();
        const bool beyondHalf = dropped.mid(1).contains(nonZero);
        if (first > 5 || (first == 5 && (beyondHalf || value % 2 != 0)))
            ++value;
    }
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

} // namespace

std::optional<Currency> Leading(const QString& text, Separators separators)
{
    const std::optional<qint64> raw = ReadLeading(text, kMoneyDecimals, separators);
    return raw ? std::optional<Currency>(Currency::FromRaw(*raw)) : std::nullopt;
}

std::optional<qint64> LeadingScaled(const QString& text, int decimals)
{
    return ReadLeading(text, decimals, Separators::Kept);
}

std::optional<qint64> LeadingWhole(const QString& text)
{
    return ReadLeading(text, 0, Separators::Kept);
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

} // namespace TypedAmount
