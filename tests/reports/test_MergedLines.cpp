// Report lines gathered by key: amounts of one key on one line in first-come order, found with
// work that grows with the lines (the balance sheet merges tens of thousands of party heads).
#include "reports/mdlMergedLines.h"
#include <gtest/gtest.h>

namespace {

struct MergedLine {
    QString label;
    Currency amount;
};

// A key that counts how often it is compared.
struct CountedKey {
    QString name;
    static inline qint64 comparisons = 0;
    bool operator==(const CountedKey& other) const
    {
        ++comparisons;
        return name == other.name;
    }
};

size_t qHash(const CountedKey& key, size_t seed = 0)
{
    return qHash(key.name, seed);
}

// Merges `heads` heads, each name twice, and returns the comparisons it took.
qint64 ComparisonsToMerge(int heads)
{
    CountedKey::comparisons = 0;
    mdlMergedLines::MergedLines<MergedLine, CountedKey> lines;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < heads; ++i)
            lines.Add({QStringLiteral("PARTY %1").arg(i)}, QStringLiteral("Party %1").arg(i), Currency::FromUnits(1));
    EXPECT_EQ(lines.Lines().size(), heads);
    return CountedKey::comparisons;
}

TEST(MergedLinesTest, AmountsOfOneKeyMakeOneLineInTheOrderTheKeysCame)
{
    mdlMergedLines::MergedLines<MergedLine, QString> lines;
    lines.Add(QStringLiteral("BANK"), QStringLiteral("Bank"), Currency::FromUnits(100));
    lines.Add(QStringLiteral("CASH"), QStringLiteral("Cash"), Currency::FromUnits(5));
    lines.Add(QStringLiteral("BANK"), QStringLiteral("bank"), Currency::FromUnits(-30));
    ASSERT_EQ(lines.Lines().size(), 2);
    EXPECT_EQ(lines.Lines()[0].label, QStringLiteral("Bank"));
    EXPECT_EQ(lines.Lines()[0].amount, Currency::FromUnits(70));
    EXPECT_EQ(lines.Lines()[1].label, QStringLiteral("Cash"));
    EXPECT_EQ(lines.Lines()[1].amount, Currency::FromUnits(5));
}

TEST(MergedLinesTest, FourTimesTheHeadsTakeAboutFourTimesTheWork)
{
    const qint64 small = ComparisonsToMerge(3000);
    const qint64 large = ComparisonsToMerge(12000);
    // A search of the lines gathered so far would take sixteen times as much.
    EXPECT_LE(large, small * 6) << small << " then " << large;
    EXPECT_LE(large, 12000 * 4);
}

} // namespace
