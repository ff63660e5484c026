#pragma once
// Where a tenant's cash came from and went in a period, by the direct method: operating
// lines from the cash side of receipts, payments and vouchers, investing from the
// fixed-asset register, financing from equity postings and paid profit distributions.
// Cash moved under none of these is one "other" operating line, so the opening cash plus
// the net change is always the closing cash, the cash accounts' ledger balance at the end.
// Read-only; the whole tenant, all branches.
#include "core/db/Currency.h"
#include "print/mdlCashFlowPrintData.h"
#include <QDate>
#include <QString>

namespace mdlCashFlow {

struct Statement {
    QDate from;
    QDate to;
    Currency receipts;       // cash debits of receipts
    Currency payments;       // cash credits of payments
    Currency expensesPaid;   // cash credits of expense vouchers
    Currency otherIncome;    // cash debits of income vouchers
    Currency assetPurchases; // register: cost of assets bought in the period
    Currency assetDisposals; // register: cash received for assets disposed of
    Currency equityMovement; // equity credits minus debits, every opening row left out
    Currency profitDistributions; // distributions paid in the period
    Currency openingCash;    // cash accounts' balance before the first day, with the openings of the period
    Currency closingCash;    // cash accounts' balance at the end of the last day

    Currency Contributions() const { return equityMovement >= Currency() ? equityMovement : Currency(); }
    Currency Withdrawals() const { return equityMovement < Currency() ? -equityMovement : Currency(); }
    Currency NetInvesting() const { return assetDisposals - assetPurchases; }
    Currency NetFinancing() const { return Contributions() - (profitDistributions + Withdrawals()); }
    Currency NetChange() const { return closingCash - openingCash; }
    // What the lines above leave of the net change, signed.
    Currency OtherCash() const;
    // The operating lines with the other cash.
    Currency NetOperating() const;
};

// Five queries. A From after the To is an empty period: every period figure is 0 and the
// closing cash is the opening cash. False with `error` filled.
bool LoadStatement(const QDate& from, const QDate& to, Statement* out, QString* error);

// The statement's figures for its printed page.
mdlCashFlowPrintData::CashFlowPrint ForPrint(const Statement& statement);
// Prints the statement as loaded (document type CASH_FLOW, A4, preview).
void PrintStatement(const Statement& statement);

} // namespace mdlCashFlow
