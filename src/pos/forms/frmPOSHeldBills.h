#pragma once
// The terminal's held bills, to pick one to resume or to delete one. The caller calls
// LoadForTerminal, execs the dialog and reads SelectedHoldID and ResumeAccepted.
#include "frmPOSDialog.h"

class QLabel;
class QTreeWidget;

class frmPOSHeldBills : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSHeldBills(QWidget* parent = nullptr);

    void LoadForTerminal(int terminalID);
    int SelectedHoldID = 0;
    bool ResumeAccepted = false;

private:
    void FillList();
    void Resume();
    void DeleteBill();
    int SelectedID() const;

    int m_terminalID = 0;
    QTreeWidget* lvHeld = nullptr;
    QLabel* lblCount = nullptr;
};
