#pragma once
// Records drops, expenses and pay-ins of the terminal's open shift and lists the shift's
// entries. The caller calls LoadForShift, then execs the dialog.
#include "frmPOSDialog.h"
#include "core/db/Currency.h"
#include "pos/mdlPOSApproval.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmPOSCashFlow : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSCashFlow(QWidget* parent = nullptr);

    Q_INVOKABLE void LoadForShift(int shiftID, int terminalID);

private:
    void RefreshHistory();
    void SaveEntry();
    // Asks the question, then a manager's name and password into `approval`; true when approved.
    bool ManagerApproves(const QString& question, const QString& title, mdlPOSApproval::Approval* approval);

    int m_shiftID = 0;
    int m_terminalID = 0;
    mdlPOSApproval::Attempts m_attempts;
    QRadioButton* optDrop = nullptr;
    QRadioButton* optExpense = nullptr;
    QRadioButton* optPayIn = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtReason = nullptr;
    QTreeWidget* lvHistory = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdSave = nullptr;
};
