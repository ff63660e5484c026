#pragma once
// The balance sheet as at a day (its whole day included): the tenant's asset accounts, its
// liability accounts and its equity (the equity accounts plus the retained earnings of every
// income and expense posting up to that day), across all branches, and whether assets equal
// liabilities plus equity. Heads whose group has no nature are in no figure. It only reads.
#include "print/mdlBalanceSheetPrintData.h"

namespace mdlBalanceSheet {

using Line = mdlBalanceSheetPrintData::BalanceSheetLine;
using BalanceSheet = mdlBalanceSheetPrintData::BalanceSheetPrint;

// Asset rows: heads of one account name together, by name; liability rows: "group - account",
// by group then account; rows whose balance is 0 are left out. One query. False with
// `error` filled.
bool LoadBalanceSheet(const QDate& asAt, BalanceSheet* sheet, QString* error);

Currency TotalEquity(const BalanceSheet& sheet);
// Assets minus liabilities and equity, rounded to cents.
Currency Difference(const BalanceSheet& sheet);

// Previews the balance sheet as loaded.
void PrintBalanceSheet(const BalanceSheet& sheet);

} // namespace mdlBalanceSheet
