/*
 * Reads typed text by two routes. The Leading functions go through ReadLeading to AmountText and
 * receive a count of small units; Whole and Money give the entire text to Currency::Parse and then
 * test the sign, Money the cents as well. On both routes a missing number is 0 and a refused one
 * is nullopt, so callers must keep the two apart.
 */
#include "TypedAmount.h"
#include "AmountText.h"
#include <QRegularExpression>
#include <algorithm>

namespace TypedAmount {

namespace {

// The scale Currency::FromRaw is given: 2.5 is read as 25000.
constexpr int kMoneyDecimals = 4;

// The leading number as a count of 10^-decimals units; 0 when there is none, nothing
// (and `reason`) when it is refused.
std::optional<qint64> ReadLeading(const QString& text, int decimals, Separators separators, QString* reason)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // A file's many amounts mostly hold no blank: those are read without a copy. U+180E is a
    // blank to the pattern, not to QChar.
    const bool blank = separators == Separators::Dropped && std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isSpace() || c == QChar(0x180E);
    });
    const AmountText::Reading reading =
        AmountText::Read(blank ? QString(text).remove(blanks) : text, AmountText::Extent::Leading, decimals);
    // Written only on a refusal; after a good reading the caller's text is as it was.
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
    // A blank box skips the parse and keeps the zero value, which AboveZero then refuses and the
    // other two signs accept.
    if (!text.trimmed().isEmpty() && !Currency::Parse(text, value))
        return std::nullopt;
    if ((sign == Sign::ZeroOrAbove && value < Currency()) || (sign == Sign::AboveZero && value <= Currency()))
        return std::nullopt;
    return value;
}

std::optional<Currency> Money(const QString& text, Sign sign, QString* reason)
{
    const auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    Currency value;
    if (!text.trimmed().isEmpty() && !Currency::Parse(text, value))
        return refuse(RefusalText(text));
    // Covers both restricted signs, so under AboveZero a -5 is called negative and only a zero
    // reaches the next test.
    if (sign != Sign::Any && value < Currency())
        return refuse(QStringLiteral("An amount cannot be negative (%1 was typed).").arg(text.trimmed()));
    if (sign == Sign::AboveZero && value.IsZero())
        return refuse(text.trimmed().isEmpty()
                          ? QStringLiteral("Enter an amount above zero.")
                          : QStringLiteral("An amount must be above zero (%1 was typed).").arg(text.trimmed()));
    // Equal to itself at two decimals or refused: 50.50 passes, while 50.005 differs from its
    // rounded value whichever way it rounds.
    if (value.Round(2) != value)
        return refuse(CentsRefusalText(text, value));
    return value;
}

QString CentsRefusalText(const QString& text, const Currency& amount)
{
    return QStringLiteral("The amount %1 has more decimals than money keeps (2). Type it to the cent, as in %2.")
        .arg(text.trimmed(), amount.ToColumn2().ToString(2));
}

QString RefusalText(const QString& text)
{
    Currency value;
    QString reason;
    // Parsed again just for the reason; the value is dropped.
    if (text.trimmed().isEmpty() || Currency::Parse(text, value, &reason))
        return {};
    return reason + QStringLiteral(" Type a point before the decimals, as in 2.5 or 1,250.50.");
}

} // namespace TypedAmount
