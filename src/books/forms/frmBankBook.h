#pragma once
// Workspace form: the bank book. The movements of the tenant's cash and bank accounts
// (one or all) over a range of days, with the totals in, out and net. It only reads.
#include "frmBankLedgerForm.h"

class frmBankBook : public frmBankLedgerForm {
    Q_OBJECT
public:
    explicit frmBankBook(QWidget* parent = nullptr);

private:
    void Load() override;
};
