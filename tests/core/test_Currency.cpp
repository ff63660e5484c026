#include "core/db/Currency.h"
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>

TEST(Currency, ParsesTypedAmounts)
{
    const struct { const char* text; int64_t raw; } cases[] = {
        {"1250", 12500000}, {"1,250.00", 12500000}, {"-12.5", -125000}, {" 3.14159 ", 31416},
        {"0.00005", 0}, {"0.00015", 2}, {"0.000051", 1}, {".5", 5000}, {"+7", 70000},
        {"3.14159", 31416}, {"-0.00015", -2}, {"5.", 50000}, {"0.000050001", 1},
        {"12345678901234.5", 123456789012345000}, {"1,234", 12340000},
    };
    for (const auto& c : cases) {
        Currency v;
        ASSERT_TRUE(Currency::Parse(QString::fromLatin1(c.text), v)) << c.text;
        EXPECT_EQ(v.Raw(), c.raw) << c.text;
        // A fetched value read in place agrees, or leaves the typed forms to the general reading.
        Currency plain;
        if (Currency::ParsePlain(c.text, plain))
            EXPECT_EQ(plain.Raw(), c.raw) << c.text;
        else
            EXPECT_NE(std::strpbrk(c.text, ", "), nullptr) << c.text;
    }
    // The last two round past the largest amount the books hold: both readers refuse them.
    for (const char* bad : {"", "abc", "1.2.3", "12a", "-", "1e5", "--1", ".", "123456789012345",
                            "99999999999999.99995", "-99999999999999.99996"}) {
        Currency v = Currency::FromUnits(9);
        EXPECT_FALSE(Currency::Parse(QString::fromLatin1(bad), v)) << bad;
        EXPECT_FALSE(Currency::ParsePlain(bad, v)) << bad;
        EXPECT_EQ(v, Currency::FromUnits(9)) << bad;
    }
}

TEST(Currency, RoundsBothWays)
{
    // 2.125 and -2.125 at two decimals: half to even keeps 2.12, the column rounding gives 2.13.
    const Currency up = Currency::FromString("2.125");
    EXPECT_EQ(up.Round(2).ToString(2), "2.12");
    EXPECT_EQ(up.ToColumn2().ToString(2), "2.13");
    EXPECT_EQ((-up).ToColumn2().ToString(2), "-2.13");
    EXPECT_EQ(Currency::FromString("2.135").Round(2).ToString(2), "2.14");
}

TEST(Currency, FormatsAndConvertsExactly)
{
    EXPECT_EQ(Currency::FromString("1234567.891").Format(), "1,234,567.89");
    EXPECT_EQ(Currency::FromString("-999.995").Format(), "-1,000.00");
    EXPECT_EQ(Currency::FromString("0.1").ToString(), "0.1000");
    EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).ToString(), "0.3000");
    EXPECT_EQ(Currency::FromDouble(-2.00015).ToString(), "-2.0002");
    EXPECT_EQ(Currency::FromDouble(1e300).ToString(), "0.0000");
    EXPECT_EQ(Currency::FromVariant(QVariant(QStringLiteral("12.3400"))).Raw(), 123400);
    EXPECT_EQ(Currency::FromVariant(QVariant()).Raw(), 0);
    EXPECT_EQ(Currency::FromString("100").MulDiv(1, 3).ToString(), "33.3333");
}

TEST(Currency, FormatsEachOfManyFiguresAsItsOwn)
{
    // More figures than are kept formatted, each shown twice among the others.
    for (int round = 0; round < 2; ++round)
        for (int64_t cents = -3000; cents <= 3000; cents += 7)
            ASSERT_EQ(Currency::FromRaw(cents * 100 * 1009).Format(),
                      QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<double>(cents * 1009) / 100.0, 'f', 2))
                << cents;
}

TEST(Currency, SumsAndProductsBeyondTheRangeNeverWrapBackIntoIt)
{
    const Currency largest = Currency::FromString(QStringLiteral("99999999999999.99"));
    ASSERT_TRUE(largest.FitsMoney());
    EXPECT_FALSE((largest + Currency::FromRaw(100)).FitsMoney());
    // Enough lines to pass 64 bits: the total stays out of range instead of coming round.
    Currency total;
    for (int i = 0; i < 100; ++i)
        total += largest;
    EXPECT_FALSE(total.FitsMoney());
    EXPECT_GT(total, largest);
    Currency owed;
    for (int i = 0; i < 100; ++i)
        owed -= largest;
    EXPECT_FALSE(owed.FitsMoney());
    EXPECT_LT(owed, -largest);
    EXPECT_FALSE((owed - total).FitsMoney());
    EXPECT_FALSE((-owed).FitsMoney());
    EXPECT_FALSE((largest * 1'000'000).FitsMoney());
    EXPECT_FALSE((largest * -1'000'000).FitsMoney());
    EXPECT_LT(largest * -1'000'000, Currency());
    EXPECT_FALSE(largest.MulDiv(1'000'000'000'000, 1).FitsMoney());
    // In range nothing changes.
    EXPECT_EQ(largest - largest, Currency());
    EXPECT_EQ(Currency::FromUnits(3) * 4, Currency::FromUnits(12));
}
