#pragma once
// Workspace form: the bank reconciliation. One cash or bank account's ledger rows over
// a range of days, after the earlier ones still outstanding, each with a box ticked when the
// bank's statement shows it. The statement's balance typed, the cleared balance, the
// outstanding items and the difference follow every tick; the save stores the ticks on the
// rows and PRINT previews the reconciliation.
#include "books/mdlBankReconciliation.h"
#include "frmBankLedgerForm.h"

class QLineEdit;

class frmBankReconciliation : public frmBankLedgerForm {
    Q_OBJECT
public:
    explicit frmBankReconciliation(QWidget* parent = nullptr);

private:
    void Load() override;
    void Save();
    void Print();
    void ShowFigures();
    QSet<qint64> Ticked() const;

    QLineEdit* txtStatementBalance = nullptr;
    QLabel* lblFigures = nullptr;
    mdlBankReconciliation::Statement loaded;
};
