#pragma once
// The income and expense accounts of two periods side by side: each account's amount in
// both, the variance (period 1 minus period 2) and the variance as a percentage of
// period 2, with the section totals and the net profit or loss. Read-only.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlComparativePL {

struct Period {
    QDate from;
    QDate to;
};

// Period 1: the current month so far; period 2: the whole previous month.
struct Periods {
    Period first;
    Period second;
};
Periods DefaultPeriods(const QDate& today);

// One figure in both periods.
struct Pair {
    Currency first;
    Currency second;

    Currency Variance() const { return first - second; }
};
// The variance as a percentage of the absolute period 2 amount, "0.00" and "%";
// "n/a" when period 2 is 0.
QString VariancePercent(const Pair& amounts);

struct AccountLine {
    QString name;
    Pair amounts;
};

// A section's total counts every account of its nature, also those too small to show.
struct Section {
    QList<AccountLine> accounts; // shown accounts, by name
    Pair total;
};

struct Comparison {
    Section income;
    Section expenses;

    Pair Net() const
    {
        return {income.total.first - expenses.total.first, income.total.second - expenses.total.second};
    }
};

// Two queries over the current tenant's ledger, all branches. False with `error` filled.
bool LoadComparison(const Period& first, const Period& second, Comparison* out, QString* error);

} // namespace mdlComparativePL
