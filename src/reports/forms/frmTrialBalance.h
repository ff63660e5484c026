#pragma once
// Workspace form: the trial balance as at a period's last day, every head's balance brought
// forward, its debits and credits of the period side by side and its closing balance, with the
// totals and whether they agree. Nothing loads until LOAD; PRINT previews what was loaded.
#include "frmStatementForm.h"
#include "reports/mdlTrialBalance.h"
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;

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
    QLineEdit* txtBroughtForwardDr = nullptr;
    QLineEdit* txtBroughtForwardCr = nullptr;
    QLineEdit* txtTotalDr = nullptr;
    QLineEdit* txtTotalCr = nullptr;
    QLineEdit* txtClosingDr = nullptr;
    QLineEdit* txtClosingCr = nullptr;
    QLabel* lblVerdict = nullptr;
    std::optional<mdlTrialBalance::TrialBalance> loaded;
};
