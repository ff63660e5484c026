#pragma once
// Bank reconciliation: the ledger rows of one cash or bank account are matched with the
// bank's statement by marking them reconciled on the rows themselves (IsReconciled,
// ReconciledDate, ReconciledBy). Nothing is locked: a save writes only the rows whose
// stored mark differs from the one asked for at that moment.
#include "books/mdlBankBook.h"
#include <QSet>

namespace mdlBankReconciliation {

inline const QString kSelectAccountText = QStringLiteral("Select a bank account");

struct Statement {
    QString accountName;
    QDate from;
    QDate to;
    // The rows still outstanding from before the range (the first `carried` ones), then the
    // range's rows.
    mdlBankBook::Book book;
    int carried = 0;
    Currency clearedBefore; // debit minus credit of the rows reconciled before the range
    // Debit minus credit of the listed rows: all, those marked and those not.
    Currency total;
    Currency reconciled;
    Currency unreconciled;
};

// The rows of a cash or bank account of the current tenant over whole days, after the rows
// of earlier days not reconciled yet. False with `error` filled for any other account
// (kSelectAccountText) or a failed query.
bool LoadStatement(int accountHeadId, const QDate& from, const QDate& to, Statement* statement, QString* error);

// The reconciliation with the bank's statement as the rows are ticked now: the cleared
// balance (what was reconciled before the range and the ticked rows), the outstanding items
// (the listed rows not ticked), the book balance at the range's end (the two together) and
// the difference the statement's balance still shows against the cleared one: 0 when the
// ticks match the statement.
struct Figures {
    Currency cleared;
    Currency outstanding;
    Currency book;
    Currency difference;
};
Figures Reconcile(const Statement& statement, const QSet<qint64>& ticked, const Currency& statementBalance);

// Previews the reconciliation as ticked: the statement's and the cleared balance, the
// outstanding items, the book balance and the difference. False with `error` when it could not
// be shown.
bool PrintReconciliation(const Statement& statement, const QSet<qint64>& ticked, const Currency& statementBalance,
                         QString* error);

struct Mark {
    qint64 ledgerId = 0;
    bool reconciled = false;
};

// Needs BANK_RECON_SAVE ("Access Denied"). Marks or clears the account's rows of the
// current tenant (other rows are never touched) and writes the audit row, in one
// transaction; `updated` receives how many rows changed. False with `error` filled and
// nothing written when refused or failed.
bool SaveReconciliation(int accountHeadId, const QList<Mark>& marks, int* updated, QString* error);

} // namespace mdlBankReconciliation
