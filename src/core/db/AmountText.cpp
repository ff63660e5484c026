#include "AmountText.h"
#include "Currency.h"
#include <QVarLengthArray>

namespace AmountText {

namespace {

constexpr int kMoneyDecimals = 4;
constexpr int kMaxDecimals = 9;
constexpr qint64 kLimit = 1'000'000'000'000'000'000; // 10^18 units: 18 digits at most

bool IsAscii(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A character that would go on with the number: a reading stopped there would be a
// different number from the one written.
bool WouldContinue(QChar c)
{
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.');
}

Reading Refused(const QString& reason)
{
    Reading r;
    r.reason = reason;
    return r;
}

// "The amount "<text>" <why>.", the text cut to a readable length.
Reading RefusedText(QStringView text, const char* why)
{
    constexpr qsizetype kShown = 40;
    const QStringView trimmed = text.trimmed();
    const QString shown = trimmed.left(kShown).toString() + (trimmed.size() > kShown ? QStringLiteral("...") : QString());
    return Refused(QStringLiteral("The amount \"%1\" %2.").arg(shown, QLatin1String(why)));
}

constexpr const char* kOtherDigit = "holds a digit other than 0 to 9";
constexpr const char* kStrayComma = "has a comma that does not separate thousands";
constexpr const char* kNoNumber = "is not a number";

// The digits as written, whole part without its commas; kept on the stack, as most amounts
// are short and a file reads many.
struct Digits {
    QVarLengthArray<QChar, 32> whole;
    QVarLengthArray<QChar, 32> fraction;
    bool negative = false;
};

// Rounds the digits half to even at `decimals` into units below 10^18.
Reading Scaled(const Digits& d, int decimals)
{
    qsizetype first = 0;
    while (first < d.whole.size() - 1 && d.whole.at(first) == QLatin1Char('0'))
        ++first;
    const QStringView whole = QStringView(d.whole.constData(), d.whole.size()).mid(first);
    if (whole.size() + decimals > 18)
        return Refused(TooLargeText(decimals));
    qint64 value = 0;
    for (QChar c : whole)
        value = value * 10 + (c.unicode() - '0');
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (i < d.fraction.size() ? d.fraction.at(i).unicode() - '0' : 0);
    if (d.fraction.size() > decimals) {
        // Half to even: the first dropped digit decides, the ones after it break a tie.
        const int dropped = d.fraction.at(decimals).unicode() - '0';
        bool beyondHalf = false;
        for (qsizetype i = decimals + 1; i < d.fraction.size() && !beyondHalf; ++i)
            beyondHalf = d.fraction.at(i) != QLatin1Char('0');
        if (dropped > 5 || (dropped == 5 && (beyondHalf || value % 2 != 0)))
            ++value;
    }
    if (value >= kLimit)
        return Refused(TooLargeText(decimals));
    Reading r;
    r.units = d.negative ? -value : value;
    return r;
}

} // namespace

QString TooLargeText(int decimals)
{
    return decimals == kMoneyDecimals ? Currency::OutOfRangeText()
                                      : QStringLiteral("The number has more than 18 digits.");
}

Reading Read(QStringView text, Extent extent, int decimals)
{
    if (decimals < 0 || decimals > kMaxDecimals)
        return Refused(QStringLiteral("A number is read to at most nine decimals."));
    qsizetype at = 0;
    const qsizetype end = text.size();
    while (at < end && text.at(at).isSpace())
        ++at;
    Digits d;
    if (at < end && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        d.negative = text.at(at++) == QLatin1Char('-');
    // The whole part: a first group, then groups of three each after a comma.
    qsizetype group = 0;
    bool grouped = false;
    for (; at < end; ++at) {
        const QChar c = text.at(at);
        if (IsAscii(c)) {
            d.whole.append(c);
            ++group;
        } else if (c == QLatin1Char(',') && group > 0 && (grouped ? group == 3 : group <= 3)) {
            // A comma counts only when a group of three ASCII digits follows it.
            bool three = at + 3 < end;
            for (int i = 1; three && i <= 3; ++i)
                three = IsAscii(text.at(at + i));
            if (!three)
                break;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    const bool badGroup = grouped && group != 3;
    if (at < end && text.at(at) == QLatin1Char('.')) {
        for (++at; at < end && IsAscii(text.at(at)); ++at)
            d.fraction.append(text.at(at));
    }
    const bool empty = d.whole.isEmpty() && d.fraction.isEmpty();
    // What stops the number decides whether the text is one.
    if (at < end && WouldContinue(text.at(at)))
        return RefusedText(text, text.at(at).isDigit()                ? kOtherDigit
                                 : text.at(at) == QLatin1Char(',') ? kStrayComma
                                                                    : kNoNumber);
    if (badGroup)
        return RefusedText(text, kStrayComma);
    if (extent == Extent::Whole) {
        while (at < end && text.at(at).isSpace())
            ++at;
        if (empty || at < end)
            return RefusedText(text, kNoNumber);
    } else if (empty) {
        Reading none;
        none.units = 0; // a text that begins with no number
        return none;
    }
    return Scaled(d, decimals);
}

} // namespace AmountText
