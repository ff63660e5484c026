#pragma once
// The trial balance: every account head of the current tenant (inactive ones and heads of
// no nature included) with its debits and credits of a period, side by side and never
// netted, across all branches, and whether the two columns agree. It only reads.
#include "print/mdlTrialBalancePrintData.h"

namespace mdlTrialBalance {

using Line = mdlTrialBalancePrintData::TrialBalanceLine;
using TrialBalance = mdlTrialBalancePrintData::TrialBalancePrint;

// The heads by account name; a head without postings in the period only when `showZero`.
// One query. False with `error` filled.
bool LoadTrialBalance(const QDate& from, const QDate& to, bool showZero, TrialBalance* tb, QString* error);

// The totals rounded to cents (half to even) agree.
bool IsBalanced(const TrialBalance& tb);
// "Trial Balance Balanced" or "Trial Balance NOT Balanced".
QString Verdict(const TrialBalance& tb);

// Previews the trial balance as loaded.
void PrintTrialBalance(const TrialBalance& tb);

} // namespace mdlTrialBalance
