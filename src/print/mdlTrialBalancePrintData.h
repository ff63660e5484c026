#pragma once
// The printed trial balance: the heads its window loaded (every branch of the tenant) as at
// the period's last day, each head's closing balance on its one side, laid out for the template.
#include "print/mdlDocumentData.h"
#include <QList>

namespace mdlTrialBalancePrintData {

// A balance on its one side: a debit balance as the debit, a credit balance as the credit.
struct Sides {
    Currency debit;
    Currency credit;

    static Sides Of(const Currency& net); // debits less credits
    Sides& operator+=(const Sides& other);
};

struct TrialBalanceLine {
    int accountHeadId = 0;
    QString accountCode;
    QString accountName;
    QString groupName;
    Currency broughtForward; // debits less credits before the period
    Currency debit;          // of the period
    Currency credit;

    Currency Closing() const { return broughtForward + debit - credit; }
};

struct TrialBalancePrint {
    QDate from;
    QDate to;
    QList<TrialBalanceLine> lines;
    Sides broughtForward; // the lines' brought-forward balances, each on its side
    Currency totalDebit;  // the period's
    Currency totalCredit;
    Sides closing;
};

// Document type TRIAL_BALANCE, as at the last day; amounts "#,##0.00", a side without an amount
// blank, a head closing at 0 left out.
mdlPrintEngine::PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet);

} // namespace mdlTrialBalancePrintData
