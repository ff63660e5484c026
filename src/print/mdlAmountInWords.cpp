/*
 * Spells out an amount in English words with crore, lakh and thousand groups. AmountInWords splits
 * the rounded amount into sign, whole units and cents, NumberToWords takes off the groups, and
 * TwoDigitsToWords supplies the parts below 100.
 */
#include "mdlAmountInWords.h"
#include <array>

namespace mdlAmountInWords {

// Gives an empty text for 0 and for anything outside 0 to 99. 42 becomes tens[4] and units[2],
// Forty Two.
QString TwoDigitsToWords(int number)
{
    static const std::array<const char*, 20> units = {
        "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
        "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
        "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
    static const std::array<const char*, 10> tens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                                     "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    if (number < 0 || number > 99)
        return {};
    if (number < 20)
        return QString::fromLatin1(units[number]);
    QString words = QString::fromLatin1(tens[number / 10]);
    if (number % 10 != 0)
        words += QLatin1Char(' ') + QString::fromLatin1(units[number % 10]);
    return words;
}

QString NumberToWords(qint64 number)
{
    if (number <= 0)
        return {};
    struct Group {
        qint64 size;
        const char* name;
    };
    // Largest first, as each remainder passes to the next group: 12345678 gives One Crore, Twenty
    // Three Lakh, Forty Five Thousand, then 678. The recursion allows crore counts above 99.
    static constexpr Group groups[] = {{10'000'000, " Crore "}, {100'000, " Lakh "}, {1'000, " Thousand "}};
    QString words;
    for (const Group& group : groups)
        if (number >= group.size) {
            words += NumberToWords(number / group.size) + QLatin1String(group.name);
            number %= group.size;
        }
    if (number >= 100) {
        words += TwoDigitsToWords(static_cast<int>(number / 100)) + QLatin1String(" Hundred ");
        number %= 100;
        if (number > 0)
            words += QLatin1String("and ");
    }
    if (number > 0)
        words += TwoDigitsToWords(static_cast<int>(number));
    return words.trimmed();
}

QString AmountInWords(Currency amount)
{
    // Rounding first makes the division exact: 12.345 becomes 12.35, raw 123500, so 1235 cents,
    // read as Twelve and Thirty Five Cents Only.
    const qint64 cents = amount.Round(2, Currency::Rounding::HalfAwayFromZero).Raw() / 100;
    if (cents == 0)
        return QStringLiteral("Zero");
    // Cannot overflow, because cents was already divided by 100.
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString words = NumberToWords(magnitude / 100);
    if (magnitude % 100 > 0) {
        const QString centWords = TwoDigitsToWords(static_cast<int>(magnitude % 100)) + QLatin1String(" Cents");
        words = words.isEmpty() ? centWords : words + QLatin1String(" and ") + centWords;
    }
    return (cents < 0 ? QStringLiteral("Minus ") : QString()) + words + QLatin1String(" Only");
}

} // namespace mdlAmountInWords
