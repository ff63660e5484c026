#pragma once
// The printed balance sheet: the sections and figures its window loaded (every branch),
// the retained earnings as a line of the equity.
#include "print/mdlDocumentData.h"
#include <QList>

namespace mdlBalanceSheetPrintData {

struct BalanceSheetLine {
    QString label;
    Currency amount;
};

struct BalanceSheetPrint {
    QDate asAt;
    QList<BalanceSheetLine> assets;
    QList<BalanceSheetLine> liabilities;
    Currency totalAssets;
    Currency totalLiabilities;
    Currency equityAccounts;
    Currency retainedEarnings;
    bool balanced = true;
    QString verdict; // the window's balance test, as it reads there
};

// Document type BALANCE_SHEET; amounts "0.00" as the window signs them.
mdlPrintEngine::PrintData BuildBalanceSheetPrintData(const BalanceSheetPrint& sheet);

} // namespace mdlBalanceSheetPrintData
