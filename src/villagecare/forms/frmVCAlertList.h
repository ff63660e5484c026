#pragma once
// The tenant's Village Care alerts with a severity filter, a run of every active rule on
// demand, and acknowledging or resolving the selected alert.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmVCAlertList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCAlertList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void RefreshAlerts();
    void RunRules();
    // The selected alert's id after the right test; 0 when there is none to act on.
    int PickedAlert(const QString& actionKey);
    void Acknowledge();
    void Resolve();

    QComboBox* cmbSeverity = nullptr;
    QCheckBox* chkIncludeResolved = nullptr;
    QCheckBox* chkIncludeAcked = nullptr;
    QPushButton* cmdRun = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblStatus = nullptr;
};
