#pragma once
// The trial balance as at the period's last day: every account head of the current tenant
// (inactive ones and heads of no nature included) with its balance brought forward, its
// debits and credits of the period side by side and never netted, and its closing balance,
// across all branches, and whether the columns agree. The income and expense of fiscal years
// before the period's come forward as one line of retained earnings. It only reads.
#include "print/mdlTrialBalancePrintData.h"

namespace mdlTrialBalance {

using Line = mdlTrialBalancePrintData::TrialBalanceLine;
using TrialBalance = mdlTrialBalancePrintData::TrialBalancePrint;
using Sides = mdlTrialBalancePrintData::Sides;

// The heads by account name; a head with neither a balance brought forward nor postings in
// the period only when `showZero`; nothing when `from` is after `to`. One query. False with
// `error` filled.
bool LoadTrialBalance(const QDate& from, const QDate& to, bool showZero, TrialBalance* tb, QString* error);
// The caption of the line of earlier years' income and expense (no head of its own: id 0),
// listed after the heads.
QString RetainedEarningsName();

// The period's totals agree, and so do the closing ones, rounded to cents (half to even).
bool IsBalanced(const TrialBalance& tb);
// "Trial Balance Balanced" or "Trial Balance NOT Balanced".
QString Verdict(const TrialBalance& tb);

// Previews the trial balance as loaded, as at its last day.
void PrintTrialBalance(const TrialBalance& tb);

} // namespace mdlTrialBalance
