#pragma once
// Workspace form: the trial balance of a period, every head's debits and credits side by
// side with the totals and whether they agree. Nothing loads until LOAD; PRINT previews
// what was loaded.
#include "frmStatementForm.h"
#include "reports/mdlTrialBalance.h"
#include <optional>

class QCheckBox;
class QDateEdit;

class frmTrialBalance : public frmStatementForm {
    Q_OBJECT
public:
    explicit frmTrialBalance(QWidget* parent = nullptr);

private:
    void LoadTrialBalance();
    void Print();

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QCheckBox* chkShowZero = nullptr;
    QTableWidget* grdTB = nullptr;
    QLineEdit* txtTotalDr = nullptr;
    QLineEdit* txtTotalCr = nullptr;
    std::optional<mdlTrialBalance::TrialBalance> loaded;
};
