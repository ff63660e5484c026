#pragma once
// Bank reconciliation: the ledger rows of one cash or bank account are matched with the
// bank's statement by marking them reconciled on the rows themselves (IsReconciled,
// ReconciledDate, ReconciledBy). Nothing is locked: a save writes only the rows whose
// stored mark differs from the one asked for at that moment.
#include "books/mdlBankBook.h"

namespace mdlBankReconciliation {

inline const QString kSelectAccountText = QStringLiteral("Select a bank account");

struct Statement {
    mdlBankBook::Book book; // the account's rows of the range
    // Debit minus credit of the range's rows: all, those marked and those not.
    Currency total;
    Currency reconciled;
    Currency unreconciled;
};

// The rows of a cash or bank account of the current tenant over whole days. False with
// `error` filled for any other account (kSelectAccountText) or a failed query.
bool LoadStatement(int accountHeadId, const QDate& from, const QDate& to, Statement* statement, QString* error);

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
