#include "core/db/AmountText.h"
#include "core/db/TypedAmount.h"
#include <gtest/gtest.h>

namespace {

constexpr int64_t kLargestRaw = 999'999'999'999'999'999; // 99,999,999,999,999.9999

// "-" for refused, else the amount.
std::optional<Currency> Expected(const char* text)
{
    if (QLatin1String(text) == QLatin1String("-"))
        return std::nullopt;
    return Currency::FromString(QString::fromLatin1(text));
}

std::optional<Currency> Parsed(const QString& text, QString* reason)
{
    Currency value;
    return Currency::Parse(text, value, reason) ? std::optional<Currency>(value) : std::nullopt;
}

} // namespace

// Every reader of amounts reads a text as it was written or refuses it with its reason:
// the whole-text reading and the leading-number reading agree on the number.
TEST(AmountText, ReadsAsWrittenOrRefusesWithItsReason)
{
    const struct {
        const char* text;
        const char* whole;   // Currency::Parse
        const char* leading; // TypedAmount::Leading, blanks kept and dropped alike
        const char* reason;  // part of the reason when refused
    } cases[] = {
        {"\u0661\u0662\u0663", "-", "-", "digit other than 0 to 9"},
        {"123\uff11415", "-", "-", "digit other than 0 to 9"},
        {"\uff11\uff12\uff13.5", "-", "-", "digit other than 0 to 9"},
        {"12,50", "-", "-", "comma"},
        {"1.250,50", "-", "-", "comma"},
        {"1234,567", "-", "-", "comma"},
        {"1,5000", "-", "-", "comma"},
        {",500", "-", "-", "comma"},
        {"1.2.3", "-", "-", "not a number"},
        {"99999999999999.99995", "-", "-", "largest the books hold"},
        {"-99999999999999.99995", "-", "-", "largest the books hold"},
        {"100000000000000", "-", "-", "largest the books hold"},
        {"99999999999999.99994", "99999999999999.9999", "99999999999999.9999", ""},
        {"99,999,999,999,999.99", "99999999999999.99", "99999999999999.99", ""},
        {"1,250.00", "1250", "1250", ""},
        {"-1,250,000.5", "-1250000.5", "-1250000.5", ""},
        {" 3.14159 ", "3.1416", "3.1416", ""},
        {"0,500", "500", "500", ""},
        {"120.50 rent", "-", "120.5", "not a number"},
        {"rent", "-", "0", "not a number"},
        {"0000000000000000000000000000000000000001.5", "1.5", "1.5", ""},
        {"0.00005000000000000000000000000000000000001", "0.0001", "0.0001", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        QString wholeReason;
        EXPECT_EQ(Parsed(text, &wholeReason), Expected(c.whole));
        QString leadingReason;
        EXPECT_EQ(TypedAmount::Leading(text, TypedAmount::Separators::Kept, &leadingReason), Expected(c.leading));
        EXPECT_EQ(TypedAmount::Leading(text, TypedAmount::Separators::Dropped), Expected(c.leading));
        if (!Expected(c.whole)) {
            EXPECT_TRUE(wholeReason.contains(QLatin1String(c.reason))) << wholeReason.toStdString();
        }
        if (!Expected(c.leading)) {
            EXPECT_TRUE(leadingReason.contains(QLatin1String(c.reason))) << leadingReason.toStdString();
        }
    }
}

// What Format shows of the largest amounts reads back as an amount the books hold.
TEST(AmountText, TheLargestAmountsShowAsTextTheyReadBackFrom)
{
    for (const int64_t raw : {kLargestRaw, -kLargestRaw}) {
        const QString shown = Currency::FromRaw(raw).Format();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_EQ(shown, raw > 0 ? QStringLiteral("99,999,999,999,999.99") : QStringLiteral("-99,999,999,999,999.99"));
        const std::optional<Currency> read = Parsed(shown, nullptr);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->FitsMoney());
    }
}

// At the ends of the type every operation stays defined: a saturated value rounds to a value
// as far beyond the books' limit on its own side, and products with the smallest 64-bit
// factor saturate instead of wrapping.
TEST(AmountText, TheMoneyTypeStaysDefinedAtItsEnds)
{
    const Currency lowest = Currency::FromRaw(INT64_MIN);
    const Currency highest = Currency::FromRaw(INT64_MAX);
    for (const auto mode : {Currency::Rounding::HalfEven, Currency::Rounding::HalfAwayFromZero})
        for (int decimals = 0; decimals <= 4; ++decimals) {
            SCOPED_TRACE(decimals);
            EXPECT_LT(lowest.Round(decimals, mode), Currency());
            EXPECT_FALSE(lowest.Round(decimals, mode).FitsMoney());
            EXPECT_GT(highest.Round(decimals, mode), Currency());
            EXPECT_FALSE(highest.Round(decimals, mode).FitsMoney());
        }
    EXPECT_EQ(Currency::FromUnits(1).MulDiv(INT64_MIN, -1), highest);
    EXPECT_EQ(Currency::FromUnits(1).MulDiv(1, INT64_MIN), Currency());
    EXPECT_EQ(Currency::FromUnits(-3).MulDiv(INT64_MIN, INT64_MIN), Currency::FromUnits(-3));
    EXPECT_EQ(Currency::FromUnits(1).CheckedMulDiv(INT64_MIN, -1), std::nullopt);
    EXPECT_EQ(Currency::FromUnits(5).CheckedMulDiv(INT64_MIN, INT64_MIN), Currency::FromUnits(5));
    EXPECT_EQ(Currency::FromUnits(INT64_MIN), lowest);
    EXPECT_EQ(lowest.ToString(0), QStringLiteral("-922337203685477"));
}
