#pragma once
// The tenant's terminals with their drawer state: new terminals, new names, a terminal's
// cashier shift opened with a float and closed with the counted cash, the terminal this
// workstation sells on, and its X and Z reports.
#include "widgets/GuardedForm.h"

class QLabel;
class QTreeWidget;

class frmPOSTerminal : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPOSTerminal(QWidget* parent = nullptr);

private:
    void LoadList();
    // The selected terminal; 0 after "Select a terminal first.".
    int Selected() const;
    void NewTerminal();
    void EditTerminal();
    void OpenShift();
    void CloseShift();
    void UseOnThisWorkstation();
    void XReport();
    void ZReport();

    QTreeWidget* lvData = nullptr;
    QLabel* lblStatus = nullptr;
};
