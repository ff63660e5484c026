#pragma once
// Workspace form: the bank reconciliation. One cash or bank account's ledger rows over
// a range of days, each with a box ticked when the bank's statement shows it; the save
// stores the ticks on the rows.
#include "frmBankLedgerForm.h"

class frmBankReconciliation : public frmBankLedgerForm {
    Q_OBJECT
public:
    explicit frmBankReconciliation(QWidget* parent = nullptr);

private:
    void Load() override;
    void Save();
};
