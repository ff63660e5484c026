/*
 * Checks the comparison of income and expenses over two periods, from the plain arithmetic up to
 * figures read from posted ledger rows. The rule tests need no database: they feed pairs of
 * amounts and dates to the variance, percentage and default period functions. The fixture tests
 * post rows around the edges of March and February 2024, load both periods in one call and look up
 * single accounts in the result. Period one is the later month there, so a rise shows as a
 * positive variance.
 */
#include "ReportFixture.h"
#include "reports/mdlComparativePL.h"
#include <algorithm>

namespace {

using mdlComparativePL::Comparison;
using mdlComparativePL::Pair;
using mdlComparativePL::Period;

class ComparativePLTest : public ReportTest {
protected:
    // The order of the arguments matters: the variance is the first period's amount less the
    // second's.
    Comparison Compare(const Period& first, const Period& second)
    {
        Comparison c;
        QString error;
        EXPECT_TRUE(mdlComparativePL::LoadComparison(first, second, &c, &error)) << error.toStdString();
        return c;
    }
    const Period march{Day("2024-03-01"), Day("2024-03-31")};
    const Period february{Day("2024-02-01"), Day("2024-02-29")};
};

// Gives null for an account the section does not list, which is how the tests see that one is
// hidden. The pointer leads into the section's own list, so the Comparison must outlive it.
const mdlComparativePL::AccountLine* Line(const mdlComparativePL::Section& s, const char* name)
{
    auto it = std::find_if(s.accounts.begin(), s.accounts.end(),
                           [&](const mdlComparativePL::AccountLine& a) { return a.name == QLatin1String(name); });
    return it == s.accounts.end() ? nullptr : &*it;
}

Pair Amounts(const char* first, const char* second)
{
    return {Currency::FromString(QString::fromLatin1(first)), Currency::FromString(QString::fromLatin1(second))};
}

} // namespace

TEST(ComparativePLRules, VarianceIsPeriodOneLessPeriodTwoInPercentOfTheAbsolutePeriodTwo)
{
    struct Case {
        const char* first;
        const char* second;
        const char* variance;
        const char* percent;
    };
    // Dividing by the absolute second amount keeps the sign of the change: -50 against -100 is a
    // variance of 50, and 50 / 100 gives 50.00%, where a signed divisor would give -50.00%. A
    // second amount of zero has no percentage, even when both are zero.
    const Case cases[] = {
        {"80", "100", "-20.00", "-20.00%"},
        {"-50", "-100", "50.00", "50.00%"}, // credit balances of an expense
        {"0", "-500", "500.00", "100.00%"},
        {"30", "0", "30.00", "n/a"},
        {"0", "0", "0.00", "n/a"},
        {"1", "3", "-2.00", "-66.67%"},
        {"1234567.89", "0.01", "1,234,567.88", "12345678800.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        const Pair amounts = Amounts(c.first, c.second);
        // The variance is formatted with thousands separators and the percentage without, as the
        // last case shows.
        EXPECT_EQ(amounts.Variance().Format(), c.variance);
        EXPECT_EQ(mdlComparativePL::VariancePercent(amounts), c.percent);
    }
}

TEST(ComparativePLRules, DefaultPeriodsAreThisMonthSoFarAndTheWholeMonthBefore)
{
    struct Case {
        const char* today;
        const char* p2From;
        const char* p2To;
    };
    // The cases cover a leap February, a step back over the year's end, and a 31st whose month
    // before has 30 days.
    const Case cases[] = {
        {"2024-03-01", "2024-02-01", "2024-02-29"}, // the first day: period 1 is that day alone
        {"2024-01-15", "2023-12-01", "2023-12-31"},
        {"2023-07-31", "2023-06-01", "2023-06-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        const QDate today = QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate);
        const auto p = mdlComparativePL::DefaultPeriods(today);
        EXPECT_EQ(p.first.from, QDate(today.year(), today.month(), 1));
        EXPECT_EQ(p.first.to, today);
        EXPECT_EQ(p.second.from, QDate::fromString(QString::fromLatin1(c.p2From), Qt::ISODate));
        EXPECT_EQ(p.second.to, QDate::fromString(QString::fromLatin1(c.p2To), Qt::ISODate));
    }
}

TEST_F(ComparativePLTest, ComparesTheIncomeAndExpenseAccountsOfTwoPeriods)
{
    const int commission = HeadId(QStringLiteral("Commission Income"));
    const int incomeGroup = GroupId(QStringLiteral("Sales Income"));
    // Two accounts on either side of the display limit: Tiny gets 0.01 in March alone, Small gets
    // 0.01 in both months and so 0.02 together.
    const int tiny = AddHead(QStringLiteral("Tiny Income"), incomeGroup);
    const int small = AddHead(QStringLiteral("Small Income"), incomeGroup);
    // Midnight on the first day and the last second of the 31st both belong to March, which makes
    // 80; the 9,000 at the next midnight does not.
    Post({sales, "2024-03-01 00:00:00", "0", "50"});
    Post({sales, "2024-03-31 23:59:59", "0", "30"}); // the To day counts whole
    Post({sales, "2024-04-01 00:00:00", "0", "9000"});
    Post({sales, "2024-02-10 10:00:00", "0", "120"});
    Post({sales, "2024-02-12 10:00:00", "20", "0"}); // income is credit minus debit
    Post({commission, "2024-03-05 10:00:00", "0", "30"});
    Post({tiny, "2024-03-05 10:00:00", "0", "0.01"});
    Post({small, "2024-03-05 10:00:00", "0", "0.01"});
    Post({small, "2024-02-05 10:00:00", "0", "0.01"});
    Post({office, "2024-03-06 10:00:00", "0", "50"}); // an expense refunded: a credit balance
    Post({office, "2024-02-06 10:00:00", "0", "100"});
    Post({suspense, "2024-03-06 10:00:00", "0", "777"}); // a group of no nature: nowhere
    Post({capital, "2024-03-06 10:00:00", "0", "555"});
    const int other = AddTenant("OTHER");
    // Another tenant's row on the same head, which would lift March's sales from 80 to 1,079 if it
    // were read.
    Post({sales, "2024-03-06 10:00:00", "0", "999", "TEST", 1, {}, other});

    const Comparison c = Compare(march, february);
    const auto* salesLine = Line(c.income, "Sales Revenue");
    ASSERT_TRUE(salesLine);
    EXPECT_EQ(salesLine->amounts.first, Money("80"));
    EXPECT_EQ(salesLine->amounts.second, Money("100"));
    EXPECT_EQ(mdlComparativePL::VariancePercent(salesLine->amounts), "-20.00%");
    ASSERT_TRUE(Line(c.income, "Commission Income"));
    EXPECT_EQ(mdlComparativePL::VariancePercent(Line(c.income, "Commission Income")->amounts), "n/a");
    EXPECT_FALSE(Line(c.income, "Tiny Income")) << "0.01 in all is hidden";
    ASSERT_TRUE(Line(c.income, "Small Income")) << "0.02 in all is shown";
    EXPECT_FALSE(Line(c.income, "Service Charges")) << "an account without amounts is not shown";
    EXPECT_FALSE(Line(c.income, "Suspense") || Line(c.expenses, "Suspense") || Line(c.income, "Owner Capital"));
    QStringList names;
    for (const auto& a : c.income.accounts)
        names << a.name;
    EXPECT_EQ(names, (QStringList{"Commission Income", "Sales Revenue", "Small Income"}));
    // 80 + 30 + 0.01 + 0.01 = 110.02, so the total can exceed the sum of the lines shown.
    EXPECT_EQ(c.income.total.first, Money("110.02")) << "the total holds the hidden account too";
    EXPECT_EQ(c.income.total.second, Money("100.01"));

    // Expenses are debit minus credit, so the refunds come out negative; the account is still
    // listed, as a negative amount is not treated as small.
    ASSERT_EQ(c.expenses.accounts.size(), 1);
    EXPECT_EQ(c.expenses.accounts[0].amounts.first, Money("-50"));
    EXPECT_EQ(c.expenses.accounts[0].amounts.second, Money("-100"));
    EXPECT_EQ(mdlComparativePL::VariancePercent(c.expenses.accounts[0].amounts), "50.00%");
    // A negative expense raises the net: 110.02 - (-50) = 160.02, and 100.01 - (-100) = 200.01.
    EXPECT_EQ(c.Net().first, Money("160.02"));
    EXPECT_EQ(c.Net().second, Money("200.01"));

    // Swapped dates are not put back in order. The sales line stays in the list, with zero for the
    // first period, because the second still has its 80.
    const Comparison reversed = Compare({march.to, march.from}, march);
    EXPECT_EQ(reversed.income.total.first, Currency()) << "a From after the To is an empty period";
    EXPECT_EQ(reversed.income.total.second, Money("110.02"));
    EXPECT_EQ(Line(reversed.income, "Sales Revenue")->amounts.first, Currency());
}

TEST_F(ComparativePLTest, TheNetRowUsesTheTotals)
{
    // March has no rows at all, so the net goes from 1,000 - 1,500 = -500 to zero: a variance of
    // 500, and 500 / 500 = 100.00%.
    Post({sales, "2024-02-10 10:00:00", "0", "1000"});
    Post({office, "2024-02-10 10:00:00", "1500", "0"});
    const Comparison c = Compare(march, february);
    EXPECT_EQ(c.Net().second, Money("-500"));
    EXPECT_EQ(c.Net().Variance(), Money("500"));
    EXPECT_EQ(mdlComparativePL::VariancePercent(c.Net()), "100.00%");
}
