#pragma once
// The printed trial balance: the rows and totals its window loaded (same period, every
// branch of the tenant), laid out for the template.
#include "print/mdlDocumentData.h"
#include <QList>

namespace mdlTrialBalancePrintData {

struct TrialBalanceLine {
    int accountHeadId = 0;
    QString accountCode;
    QString accountName;
    QString groupName;
    Currency debit;
    Currency credit;
};

struct TrialBalancePrint {
    QDate from;
    QDate to;
    QList<TrialBalanceLine> lines;
    Currency totalDebit;
    Currency totalCredit;
};

// Document type TRIAL_BALANCE; amounts "#,##0.00", a side without an amount blank.
mdlPrintEngine::PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet);

} // namespace mdlTrialBalancePrintData
