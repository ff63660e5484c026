#pragma once
// The latest attempts of the Village Care staff notices, newest first, filtered by
// action, status and channel. It only reads.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QTreeWidget;

class frmVCNotificationLog : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCNotificationLog(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void RefreshLog();

    QComboBox* cmbAction = nullptr;
    QComboBox* cmbStatus = nullptr;
    QComboBox* cmbChannel = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblFooter = nullptr;
};
