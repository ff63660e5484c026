/*
 * Runs typed texts through the readings of TypedAmount and compares them with tables: Leading
 * takes the number a text starts with, Whole wants the entire text to be one, LeadingWhole rounds
 * to an integer, LeadingScaled to an integer count of a chosen decimal, and Money reads to the
 * cent with a reason for a refusal. The helper functions turn a table entry into the expected
 * optional, so that a reading of nothing and a reading of 0 stay apart.
 */
#include "core/db/TypedAmount.h"
#include <gtest/gtest.h>

namespace {

// Readings as the table writes them: "-" for nothing, else the number.
std::optional<Currency> TypedReading(const char* text)
{
    if (QLatin1String(text) == QLatin1String("-"))
        return std::nullopt;
    return Currency::FromString(QString::fromLatin1(text));
}

// Counterpart of TypedReading for whole numbers. toLongLong gives 0 for text it cannot parse, so
// an entry in the rounded column has to be a plain integer or the dash.
std::optional<qint64> TypedWholeReading(const char* text)
{
    if (QLatin1String(text) == QLatin1String("-"))
        return std::nullopt;
    return QString::fromLatin1(text).toLongLong();
}

} // namespace

TEST(TypedAmount, EachReadingKeepsItsOwnRules)
{
    // The readings part on blanks and on trailing text: for "1 500" Leading stops at 1, dropping
    // blanks gives 1500 and Whole refuses. "abc" is 0 to Leading and nothing to Whole. Halves go
    // to the even neighbour, so 2.5 rounds to 2 and 3.5 to 4.
    const struct {
        const char* text;
        const char* leading;  // separators kept
        const char* dropped;  // separators and blanks dropped
        const char* whole;    // any sign
        const char* notBelow; // zero or above
        const char* above;    // above zero
        const char* rounded;  // leading, to a whole number
    } cases[] = {
        {"", "0", "0", "0", "0", "-", "0"},
        {"abc", "0", "0", "-", "-", "-", "0"},
        {"1500", "1500", "1500", "1500", "1500", "1500", "1500"},
        {" 75 ", "75", "75", "75", "75", "75", "75"},
        {"1,500.50", "1500.5", "1500.5", "1500.5", "1500.5", "1500.5", "1500"},
        {"1 500", "1", "1500", "-", "-", "-", "1"},
        {"12abc", "12", "12", "-", "-", "-", "12"},
        {"120.50 rent", "120.5", "120.5", "-", "-", "-", "120"},
        {"1e5", "1", "1", "-", "-", "-", "1"},
        {"0", "0", "0", "0", "0", "-", "0"},
        {"-5", "-5", "-5", "-5", "-", "-", "-5"},
        {"- 5", "0", "-5", "-", "-", "-", "0"},
        {"+7", "7", "7", "7", "7", "7", "7"},
        {".5", "0.5", "0.5", "0.5", "0.5", "0.5", "0"},
        {"2.5", "2.5", "2.5", "2.5", "2.5", "2.5", "2"},
        {"3.5", "3.5", "3.5", "3.5", "3.5", "3.5", "4"},
        {"0.00005", "0", "0", "0", "0", "-", "0"}, // half to even at four decimals
        {"0.00015", "0.0002", "0.0002", "0.0002", "0.0002", "0.0002", "0"},
        {"99999999999999", "99999999999999", "99999999999999", "99999999999999", "99999999999999",
         "99999999999999", "99999999999999"},
        {"999999999999999", "-", "-", "-", "-", "-", "999999999999999"}, // beyond money: too large, never 0
        {"9999999999999999999", "-", "-", "-", "-", "-", "-"},
        {"12345678901234567890 fare", "-", "-", "-", "-", "-", "-"},
        {"12,345,678,901,234,567,890", "-", "-", "-", "-", "-", "-"},
    };
    using TypedAmount::Separators;
    using TypedAmount::Sign;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(TypedAmount::Leading(text), TypedReading(c.leading));
        EXPECT_EQ(TypedAmount::Leading(text, Separators::Dropped), TypedReading(c.dropped));
        EXPECT_EQ(TypedAmount::Whole(text), TypedReading(c.whole));
        EXPECT_EQ(TypedAmount::Whole(text, Sign::ZeroOrAbove), TypedReading(c.notBelow));
        // AboveZero also refuses the empty text, which the other two signs read as 0.
        EXPECT_EQ(TypedAmount::Whole(text, Sign::AboveZero), TypedReading(c.above));
        EXPECT_EQ(TypedAmount::LeadingWhole(text), TypedWholeReading(c.rounded));
    }
    // Other scales round at their own last decimal.
    EXPECT_EQ(TypedAmount::LeadingScaled(QStringLiteral("320.1234565 per unit"), 6), 320123456);
    EXPECT_EQ(TypedAmount::LeadingScaled(QStringLiteral("0000000000000000012.5"), 2), 1250); // leading zeros fit
    // Scaled, this is 1234567890123500000: qint64 could hold it, yet the reading refuses, so its
    // limit lies below the range of the type.
    EXPECT_EQ(TypedAmount::LeadingScaled(QStringLiteral("1234567890123.5"), 6), std::nullopt); // too large
    // Text with no leading number reads as 0, as it does in Leading, while a number too large
    // reads as nothing.
    EXPECT_EQ(TypedAmount::LeadingScaled(QStringLiteral("none"), 6), 0);
}

// Money typed into a box is read to the cent or refused with what to type instead: never
// stored beyond what the pages show, never read as another number or as 0.
// Dropped separators are the blanks of any kind a file may hold between the digits.
TEST(TypedAmount, DroppedSeparatorsAreEveryBlank)
{
    // A tab, line break, vertical tab and form feed count as well as the blank, and where they
    // stand does not matter: each text here reads as 1500.
    for (const char* text : {"1\t500", "1\r\n500", " 1 500 ", "1\v5\f00"})
        EXPECT_EQ(TypedAmount::Leading(QString::fromLatin1(text), TypedAmount::Separators::Dropped), TypedReading("1500"))
            << text;
}

TEST(TypedAmount, MoneyIsReadToTheCentOrRefusedWithItsReason)
{
    using TypedAmount::Sign;
    // The amount proposed in a reason rounds a half upwards, unlike the readings above: 50.005
    // proposes 50.01, where half to even would give 50.00.
    const struct {
        const char* text;
        Sign sign;
        const char* read; // "-": refused
        const char* reason;
    } cases[] = {
        {"50.00", Sign::Any, "50", ""},
        {"50.5", Sign::Any, "50.5", ""},
        {" 1,250.50 ", Sign::ZeroOrAbove, "1250.5", ""},
        {"", Sign::ZeroOrAbove, "0", ""}, // an empty box is 0
        {"", Sign::AboveZero, "-", "Enter an amount above zero."},
        {"-12.30", Sign::Any, "-12.3", ""},
        {"50.005", Sign::Any, "-", "The amount 50.005 has more decimals than money keeps (2). Type it to the cent, "
                                   "as in 50.01."},
        {"12.995", Sign::AboveZero, "-", "The amount 12.995 has more decimals than money keeps (2). Type it to the "
                                         "cent, as in 13.00."},
        {"0.0001", Sign::ZeroOrAbove, "-", "The amount 0.0001 has more decimals than money keeps (2). Type it to the "
                                           "cent, as in 0.00."},
        {"1,5", Sign::Any, "-", "has a comma that does not separate thousands. Type a point before the decimals"},
        {"1.250,50", Sign::Any, "-", "Type a point before the decimals, as in 2.5 or 1,250.50."},
        {"12abc", Sign::Any, "-", "Type a point before the decimals"},
        {"-5", Sign::ZeroOrAbove, "-", "An amount cannot be negative (-5 was typed)."},
        {"0", Sign::AboveZero, "-", "An amount must be above zero (0 was typed)."},
        {"999999999999999", Sign::Any, "-", "Type a point before the decimals"}, // too large, never 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each row, so a reason left from one case cannot satisfy the next.
        QString reason;
        EXPECT_EQ(TypedAmount::Money(QString::fromLatin1(c.text), c.sign, &reason), TypedReading(c.read));
        // An empty entry means that no reason may be given; any other entry need only occur
        // somewhere in the reason.
        if (*c.reason == '\0')
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_TRUE(reason.contains(QString::fromLatin1(c.reason))) << reason.toStdString();
    }
}
