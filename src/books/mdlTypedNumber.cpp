/*
 * Turns the leading part of a typed text into a scaled whole number: one pattern takes sign, whole
 * digits and fraction, the digits are joined as integers without passing through floating point,
 * and the digits beyond the wanted decimals round the result. LeadingAmount takes the same path at
 * the four decimals of Currency's raw unit.
 */
#include "mdlTypedNumber.h"
#include <QRegularExpression>

namespace mdlTypedNumber {

namespace {

constexpr int kTypedMaxDecimals = 9;
constexpr int kTypedMaxDigits = 18; // any count of 18 digits fits 63 bits

qint64 TypedPowerOfTen(int exponent)
{
    qint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

} // namespace

qint64 LeadingScaled(const QString& text, int decimals)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = leading.match(text);
    QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if ((whole.isEmpty() && fraction.isEmpty()) || decimals < 0 || decimals > kTypedMaxDecimals)
        return 0;
    // Leading zeros go first, so that they do not use up the 18 digits allowed below.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() + decimals > kTypedMaxDigits)
        return 0;

    const qint64 scale = TypedPowerOfTen(decimals);
    qint64 value = whole.toLongLong() * scale + fraction.left(decimals).leftJustified(decimals, QLatin1Char('0')).toLongLong();
    // Half to even: the first dropped digit decides, the ones after it break a tie.
    const QString dropped = fraction.mid(decimals);
    if (!dropped.isEmpty()) {
        const int first = dropped.at(0).digitValue();
        const bool beyondHalf = dropped.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // At four decimals 0.00015 gives value 1 and an exact tie, so it goes up to 2, while
        // 0.00025 stays at 2.
        if (first > 5 || (first == 5 && (beyondHalf || value % 2 != 0)))
            ++value;
    }
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

Currency LeadingAmount(const QString& text)
{
    return Currency::FromRaw(LeadingScaled(text, 4));
}

} // namespace mdlTypedNumber
