/*
 * Sets each budget line beside the ledger movement of its head and derives variance, percentage
 * and tone from the two. LoadComparison first reads the budget's year, because both the number of
 * budget months and the ledger range depend on it. It then reads the lines, fetches the movements
 * of all heads at once into a hash, and joins the two by head id in memory. Totals are built from
 * the lines that pass the display threshold, so they agree with what is listed.
 */
#include "mdlBudgetActual.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlBudget.h"
#include <QHash>
#include <QStringList>

namespace mdlBudgetActual {

namespace {

using mdlReportQuery::Nature;

using mdlBudget::kMonths;
const Currency kShownAbove = Currency::FromRaw(100); // 0.01

Currency Abs(const Currency& amount)
{
    return amount < Currency() ? -amount : amount;
}

struct BudgetYear {
    QDate start;
    QDate end;
};

// False with `error` empty when the tenant has no such budget.
bool ReadBudgetYear(int budgetId, BudgetYear* year, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT StartDate, EndDate FROM tbl_Budget WHERE BudgetID = ? AND TenantID = ?"),
                          {budgetId, gTenantID}, error);
    // A failed query and a missing budget both return false; the caller tells them apart by the
    // error text alone, which must therefore be empty on entry.
    if (!rs || rs->Eof())
        return false;
    year->start = rs->Date(QStringLiteral("StartDate"));
    if (!year->start.isValid())
        year->start = QDate::currentDate();
    year->end = rs->Date(QStringLiteral("EndDate"));
    // Counted from day 1 of the start month: a start of 15 July 2024 gives an end of 30 June 2025.
    if (!year->end.isValid())
        year->end = QDate(year->start.year(), year->start.month(), 1).addYears(1).addDays(-1);
    return true;
}

// Each head's debit and credit over the range, by head.
bool ReadActuals(const mdlReportQuery::Range& range, QHash<int, mdlReportQuery::Movement>* actuals, QString* error)
{
    QList<mdlReportQuery::HeadFigure> heads;
    if (!mdlReportQuery::HeadTotals({.ranges = {range}}, &heads, error))
        return false;
    // One range was asked for, so its movement is the first of each head.
    for (const mdlReportQuery::HeadFigure& head : heads)
        actuals->insert(head.accountHeadId, head.moves.value(0));
    return true;
}

void AddToTotals(const Line& line, Totals* totals)
{
    // Lines of other natures are listed but enter no total.
    if (line.nature == Nature::Income) {
        totals->incomeBudget += line.budget;
        totals->incomeActual += line.actual;
    } else if (line.nature == Nature::Expense) {
        totals->expenseBudget += line.budget;
        totals->expenseActual += line.actual;
    }
}

} // namespace

int MonthCount(const QDate& start, const QDate& asAt)
{
    // From July 2024 to March 2025 this is 12 * 1 + (3 - 7) + 1 = 9. The bound turns a date before
    // the year into 1 and a date after it into 12.
    const int months = 12 * (asAt.year() - start.year()) + (asAt.month() - start.month()) + 1;
    return qBound(1, months, kMonths);
}

QString VariancePercentText(const Currency& budget, const Currency& variance)
{
    if (budget.IsZero())
        return QStringLiteral("n/a");
    // Hundredths of a percent: variance * 100 * 100 / |budget|, both in the same unit.
    const Currency hundredths = variance.MulDiv(10000, Abs(budget).Raw());
    // A variance of 50 on a budget of 200 gives 2500 hundredths; times 100 that is raw 250000,
    // shown as 25.00%. Only the budget is made absolute, so the sign stays that of the variance.
    return Currency::FromRaw(hundredths.Raw() * 100).ToString(2) + QLatin1Char('%');
}

Tone ToneOf(Nature nature, const Currency& variance)
{
    if (variance.IsZero() || (nature != Nature::Income && nature != Nature::Expense))
        return Tone::Plain;
    const bool above = variance > Currency();
    // Favourable when both sides agree: an expense 20 below budget is neither above nor income, so
    // false equals false.
    return above == (nature == Nature::Income) ? Tone::Favourable : Tone::Unfavourable;
}

bool LoadComparison(int budgetId, const QDate& asAt, Comparison* comparison, QString* error)
{
    *comparison = {};
    BudgetYear year;
    if (!ReadBudgetYear(budgetId, &year, error))
        return error->isEmpty();
    // Set before the remaining reads, so it can be true even when the function later returns
    // false.
    comparison->found = true;

    // Each line's budget to date: its own months from the year's first through the as-at month.
    auto rs = gConn.Query(QStringLiteral("SELECT h.AccountHeadID, h.AccountName, g.GroupType, %1 AS BudgetToDate%2 "
                                         "ORDER BY UPPER(COALESCE(g.GroupType, '')), h.AccountName, bl.BudgetLineID")
                              .arg(mdlBudget::MonthsSumSql(MonthCount(year.start, asAt)), mdlBudget::LinesFromSql()),
                          {budgetId, gTenantID}, error);
    if (!rs)
        return false;
    // The actuals stop at the fiscal year's last day, however late the as-at date.
    QHash<int, mdlReportQuery::Movement> actuals;
    if (!ReadActuals(mdlReportQuery::Range::Period(year.start, qMin(asAt, year.end)), &actuals, error))
        return false;

    for (; !rs->Eof(); rs->MoveNext()) {
        Line line;
        line.accountName = rs->Text(QStringLiteral("AccountName"));
        line.groupType = rs->Text(QStringLiteral("GroupType"));
        line.nature = mdlReportQuery::NatureOf(line.groupType);
        line.budget = rs->Money(QStringLiteral("BudgetToDate"));
        // A head without postings is not in the hash and gets an empty movement, so its line still
        // shows the budget.
        const mdlReportQuery::Movement moved = actuals.value(rs->Int(QStringLiteral("AccountHeadID")));
        line.actual = line.nature == Nature::None ? moved.Net() : moved.Signed(line.nature);
        // The absolute amounts are added so that opposite signs cannot cancel out: a budget of 100
        // with an actual of -100 stays in. Exactly 0.01 is left out.
        if (Abs(line.actual) + Abs(line.budget) <= kShownAbove)
            continue;
        AddToTotals(line, &comparison->totals);
        comparison->lines.append(line);
    }
    return true;
}

} // namespace mdlBudgetActual
