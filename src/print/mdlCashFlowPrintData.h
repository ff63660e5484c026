#pragma once
// The printed cash flow statement: the sections and figures its window loaded (every
// branch): operating, investing and financing lines with their inflow and outflow.
#include "print/mdlDocumentData.h"

namespace mdlCashFlowPrintData {

struct CashFlowPrint {
    QDate from;
    QDate to;
    Currency receipts;
    Currency payments;
    Currency expensesPaid;
    Currency otherIncome;
    Currency otherCash; // cash moved under none of the lines, signed
    Currency netOperating;
    Currency assetPurchases;
    Currency assetDisposals;
    Currency netInvesting;
    Currency contributions;
    Currency withdrawals;
    Currency profitDistributions;
    Currency netFinancing;
    Currency netChange;
    Currency openingCash;
    Currency closingCash;
};

// Document type CASH_FLOW; amounts "0.00", a line's key empty unless above zero.
mdlPrintEngine::PrintData BuildCashFlowPrintData(const CashFlowPrint& statement);

} // namespace mdlCashFlowPrintData
