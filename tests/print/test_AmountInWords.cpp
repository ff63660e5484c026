/*
 * Checks the wording of amounts against a table of texts, covering grouping by lakh and crore,
 * cents, signs, rounding and values beyond 32 bits.
 */
#include "QtPrinters.h"
#include "print/mdlAmountInWords.h"
#include <gtest/gtest.h>

using mdlAmountInWords::AmountInWords;

TEST(AmountInWords, SpellsAmountsInTheIndianGrouping)
{
    // Amounts are given as text, so 1.995 is not first turned into a binary fraction that could
    // round the other way. Grouping takes the last three digits and then pairs: 98765432 reads as
    // 9 crore, 87 lakh, 65 thousand, 432. Rounding comes before wording, so 99.999 becomes 100.00
    // and no cents are spoken.
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"4567.5", "Four Thousand Five Hundred and Sixty Seven and Fifty Cents Only"},
        {"100000", "One Lakh Only"},
        {"98765432", "Nine Crore Eighty Seven Lakh Sixty Five Thousand Four Hundred and Thirty Two Only"},
        {"1005", "One Thousand Five Only"},
        {"-5", "Minus Five Only"},
        {"0", "Zero"},
        {"19", "Nineteen Only"},
        {"20", "Twenty Only"},
        {"0.01", "One Cents Only"},
        // Below one unit: the cents alone.
        {"0.50", "Fifty Cents Only"},
        {"-0.5", "Minus Fifty Cents Only"},
        // Cents are rounded half away from zero and carry into the units.
        {"1.995", "Two Only"},
        {"99.999", "One Hundred Only"},
        {"1.994", "One and Ninety Nine Cents Only"},
        {"-1.995", "Minus Two Only"},
        {"0.004", "Zero"},
        // Beyond 32 bits.
        {"4294967296", "Four Hundred and Twenty Nine Crore Forty Nine Lakh Sixty Seven Thousand Two Hundred and Ninety "
                       "Six Only"},
        {"5000000000.25", "Five Hundred Crore and Twenty Five Cents Only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(Currency::FromString(QString::fromLatin1(c.amount))), QString::fromLatin1(c.words))
            << c.amount;
}
