/*
 * Builds the two-period comparison from ledger totals per account head, one query for income and
 * one for expenses. LoadSection signs both amounts by the section's nature, adds them to the
 * section's total and keeps the accounts large enough to show.
 */
#include "reports/mdlComparativePL.h"
#include "reports/mdlReportQuery.h"

namespace mdlComparativePL {

namespace {

using mdlReportQuery::Nature;
using mdlReportQuery::Range;

// An account is shown when its two amounts together are above a cent.
const Currency kShownAbove = Currency::FromRaw(100);

Currency Abs(const Currency& amount)
{
    return amount < Currency() ? -amount : amount;
}

bool LoadSection(Nature nature, const Range& first, const Range& second, Section* section, QString* error)
{
    QList<mdlReportQuery::HeadFigure> heads;
    if (!mdlReportQuery::HeadTotals({.ranges = {first, second}, .natures = {nature}}, &heads, error))
        return false;
    for (const mdlReportQuery::HeadFigure& head : heads) {
        const Pair amounts{head.moves.at(0).Signed(nature), head.moves.at(1).Signed(nature)};
        section->total.first += amounts.first;
        section->total.second += amounts.second;
        // The absolute amounts are added so that opposite signs can't cancel: 0.01 and -0.01 give
        // 0.02 and are shown, while 0.01 and 0 stay hidden. The totals above have already counted
        // both.
        if (Abs(amounts.first) + Abs(amounts.second) > kShownAbove)
            section->accounts.append({head.accountName, amounts});
    }
    return true;
}

} // namespace

Periods DefaultPeriods(const QDate& today)
{
    // For 15 March 2024 this gives 1 to 15 March and 1 to 29 February.
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate previousStart = monthStart.addMonths(-1);
    return {{monthStart, today}, {previousStart, monthStart.addDays(-1)}};
}

QString VariancePercent(const Pair& amounts)
{
    // Guards the division below. For 150 against 200 the variance is -50, and -50 x 100 / 200
    // gives "-25.00%". Dividing by the absolute amount keeps the variance's sign when period 2 is
    // negative.
    if (amounts.second.IsZero())
        return QStringLiteral("n/a");
    // Percent to four places: variance x 100 / |period 2|, in ten-thousandths.
    const Currency percent = amounts.Variance().MulDiv(100 * 10000, Abs(amounts.second).Raw());
    return percent.Round(2, Currency::Rounding::HalfAwayFromZero).ToString(2) + QLatin1Char('%');
}

bool LoadComparison(const Period& first, const Period& second, Comparison* out, QString* error)
{
    *out = {};
    // The ranges' order decides which amount becomes `first`. If the expenses fail, `out` still
    // holds the income already loaded.
    const Range r1 = Range::Period(first.from, first.to);
    const Range r2 = Range::Period(second.from, second.to);
    return LoadSection(Nature::Income, r1, r2, &out->income, error)
        && LoadSection(Nature::Expense, r1, r2, &out->expenses, error);
}

} // namespace mdlComparativePL
