#pragma once
// Closes the terminal's open shift: the figures the close will store, the counted cash with
// its variance as it is typed, a reason for any variance and a manager's approval beyond
// the tenant's threshold. The caller sets mTerminalID (and mShiftID, 0 for the open one),
// execs the dialog and reads mResultClosed.
#include "frmPOSDialog.h"
#include "core/db/Currency.h"
#include "pos/mdlPOSApproval.h"

class QLabel;
class QLineEdit;

class frmPOSCloseDrawer : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSCloseDrawer(QWidget* parent = nullptr);

    int mTerminalID = 0;
    int mShiftID = 0;
    bool mResultClosed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadShiftSummary();
    void RecalcVariance();
    void CloseShift();
    // The approver for the variance, or 0 after saying why not.
    int Approver(const Currency& variance, const Currency& threshold);

    Currency mExpectedCash;
    mdlPOSApproval::Attempts m_attempts;
    QLabel* lblSummaryText = nullptr;
    QLabel* lblExpectedVal = nullptr;
    QLabel* lblVarianceVal = nullptr;
    QLabel* lblManagerPINLbl = nullptr;
    QLineEdit* txtDeclaredClosing = nullptr;
    QLineEdit* txtVarianceReason = nullptr;
    QLineEdit* txtManagerUser = nullptr;
    QLineEdit* txtManagerPIN = nullptr;
    QPushButton* cmdCloseShift = nullptr;
};
