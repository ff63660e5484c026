#pragma once
// A budget against the ledger: each line's budget of the fiscal year's months up to the
// as-at month beside what was posted to its head from the year's first day up to the
// as-at day, never past the year's last day. Only reads.
#include "core/db/Currency.h"
#include "reports/mdlReportQuery.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlBudgetActual {

// --- Figures (pure) ---

// The months of the fiscal year starting in `start`'s month up to and including `asAt`'s
// month, whatever the days: 1 to 12.
int MonthCount(const QDate& start, const QDate& asAt);

// Var %: the variance over the absolute budget, "25.00%"; "n/a" for no budget.
QString VariancePercentText(const Currency& budget, const Currency& variance);

enum class Tone { Plain, Favourable, Unfavourable };
// Income above its budget and expenses below it are favourable; other natures and a
// line exactly on budget are plain.
Tone ToneOf(mdlReportQuery::Nature nature, const Currency& variance);

// --- The comparison ---

struct Line {
    QString accountName;
    QString groupType; // as stored; empty when the head has no group or the group no type
    mdlReportQuery::Nature nature = mdlReportQuery::Nature::None;
    Currency budget;   // to date
    Currency actual;   // by the nature's sign; debit minus credit for a head of no nature
    Currency Variance() const { return actual - budget; }
};

struct Totals {
    Currency incomeBudget;
    Currency incomeActual;
    Currency expenseBudget;
    Currency expenseActual;
};

struct Comparison {
    bool found = false; // false: no such budget of the tenant; nothing else is filled
    QList<Line> lines;  // lines whose budget and actual together exceed 0.01, heads without a type first,
                        // then EXPENSE, then INCOME, by account name
    Totals totals;      // of the INCOME and EXPENSE lines shown
};

// The budget's lines (heads that still exist) with their actuals from one query over the
// ledger. False with `error` filled when a statement failed.
bool LoadComparison(int budgetId, const QDate& asAt, Comparison* comparison, QString* error);

} // namespace mdlBudgetActual
