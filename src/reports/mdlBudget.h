#pragma once
// Budgets: a named fiscal year of the tenant with one line per income and expense head,
// each line an annual amount spread over twelve months. Lines are made once, with the
// budget; later heads get none. Writes need BUDGET_SAVE and leave an audit row.
#include "books/mdlBookResult.h"
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace mdlBudget {

inline constexpr int kMonths = 12;
inline constexpr int kNameLength = 200; // BudgetName's width

// The column of a line's month: "Amount01" (the fiscal year's first month) to "Amount12".
QString MonthColumn(int month);
// The sum of a line's (bl) months 1 to `months`, NULL taken as 0, as an SQL expression.
QString MonthsSumSql(int months);
// " FROM ... WHERE ...": the lines (bl) of one budget of the current tenant whose head (h)
// still exists, with the head's group (g) when it has one; binds the budget id, then the tenant.
QString LinesFromSql();

// --- Fiscal year (pure) ---

struct FiscalPeriod {
    QDate start; // day 1 of the start month
    QDate end;   // the day before the next fiscal year begins
};
// The fiscal year holding `day` for a year that begins in `startMonth` (1..12).
FiscalPeriod FiscalPeriodOf(const QDate& day, int startMonth);

// --- Monthly spread (pure) ---

struct Spread {
    Currency annual;                       // at two decimals, as stored
    std::array<Currency, kMonths> months;  // each annual / 12 at two decimals, the last the rest
};
// The twelve months add up to the annual amount: a twelfth each, halves away from zero,
// and the last month takes what rounding left over (1000 is 83.33 eleven times and 83.37).
Spread SpreadAnnual(const Currency& annual);

// --- The budget list ---

// The tenant's budgets that are not ARCHIVED, newest first, as "name (FY2025-26)".
bool ListBudgets(mdlComboData::Items* items, QString* error);

// --- Creating a budget ---

// The name offered for a new budget: the label of the fiscal year holding `today`.
QString ProposedName(const QDate& today);

// Needs BUDGET_SAVE. The budget of the fiscal year holding `today`, its lines (one per
// active head of an INCOME or EXPENSE group) and the audit row in one transaction;
// value = the new BudgetID. A blank name or one longer than kNameLength is refused.
mdlBookResult::Result CreateBudget(const QString& name, const QDate& today);

// --- Entering annual amounts ---

struct EntryLine {
    int lineId = 0;
    QString accountName;
    Currency monthly; // month 1
    Currency annual;  // the annual amount last entered
};
// The budget's lines whose head still exists, by account name. False with `error` filled.
bool LoadEntryLines(int budgetId, QList<EntryLine>* lines, QString* error);

// What the entry box offers: the line's annual amount (the twelve months when none was
// kept), whole numbers without decimals, so accepting it keeps the line as it is.
QString ProposedAnnual(const EntryLine& line);
QString EntryPrompt(const EntryLine& line);

// Needs BUDGET_SAVE. Spreads `annual` over the line's months and keeps it as the annual
// amount, with the audit row, in one transaction; refused when the line is not one of
// the tenant's budget's.
mdlBookResult::Result SaveAnnualAmount(int budgetId, int lineId, const Currency& annual);

} // namespace mdlBudget
