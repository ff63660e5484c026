#pragma once
// The placeholder values of one stored document, for its print template.
#include "core/db/Currency.h"
#include "print/mdlPrintEngine.h"
#include <QDate>
#include <QList>

namespace mdlDocumentData {

using mdlPrintEngine::PrintData;

// The values of a receipt, payment or voucher of the current tenant; empty when there is none.
// The builders arrive with the template printing; until then every answer is empty.
PrintData BuildReceiptPrintData(int receiptId);
PrintData BuildPaymentPrintData(int paymentId);
PrintData BuildVoucherPrintData(int voucherId);

// The financial statements print what their window shows: the window hands over its rows
// and figures as they stand (same period, branches and basis), and the builders only lay
// them out ("#,##0.00", dates "dd-MMM-yyyy") for the template. Every statement covers the
// current tenant's branches together.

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

// Document type TRIAL_BALANCE: AS_OF_DATE (the period), FROM_DATE, TO_DATE, PRINT_DATE,
// BRANCH_NAME, COMPANY_NAME, ROWS, TOTAL_DR, TOTAL_CR.
PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet);

struct LedgerStatementLine {
    qint64 ledgerId = 0;
    QDate entryDate; // the day of its EntryDate
    QString narration;
    QString refType;
    int refId = 0;
    Currency debit;
    Currency credit;
    Currency balance; // running debit minus credit from the period's start
};

struct LedgerStatementPrint {
    QDate from;
    QDate to;
    int partyId = 0; // 0: every party
    QList<LedgerStatementLine> lines;
    Currency totalDebit;
    Currency totalCredit;
};

// Document type LEDGER_STATEMENT: FROM_DATE, TO_DATE, PRINT_DATE, PARTY_NAME, PARTY_ADDRESS,
// BRANCH_NAME, COMPANY_NAME, OPENING_BALANCE and OPENING_TYPE (nothing is brought forward),
// ROWS with the running balance, PERIOD_DR, PERIOD_CR, CLOSING_BALANCE, CLOSING_TYPE.
PrintData BuildLedgerStatementPrintData(const LedgerStatementPrint& statement);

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

// Document type BALANCE_SHEET: AS_AT_DATE, GEN_DATE, BRANCH_NAME, COMPANY_NAME, ASSET_ROWS,
// LIABILITY_ROWS (also LIAB_ROWS), TOTAL_ASSETS, TOTAL_LIABILITIES, CAPITAL, RETAINED,
// TOTAL_EQUITY, TOTAL_LIAB_EQUITY (also TOTAL_LIAB_CAPITAL), BALANCE_MESSAGE, BALANCE_CLASS.
PrintData BuildBalanceSheetPrintData(const BalanceSheetPrint& sheet);

} // namespace mdlDocumentData
