#pragma once
// Workspace form: the bank reconciliation. One cash or bank account's ledger rows over
// a range of days, each with a box ticked when the bank's statement shows it; the save
// stores the ticks on the rows. The statement's balance typed below is set against the
// book's balance at the end of the range.
#include "frmBankLedgerForm.h"

class QLineEdit;

class frmBankReconciliation : public frmBankLedgerForm {
    Q_OBJECT
public:
    explicit frmBankReconciliation(QWidget* parent = nullptr);

private:
    void Load() override;
    void Save();
    void ShowDifference();

    QLineEdit* txtStatementBalance = nullptr;
    QLabel* lblDifference = nullptr;
    Currency m_bookBalance;
};
