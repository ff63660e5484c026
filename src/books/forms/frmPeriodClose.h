#pragma once
// Period close: shows the tenant's current lock and fiscal year, locks every period up
// to a date after a strong confirmation, and lists every lock ever set, newest first.
// There is no unlock.
#include "widgets/GuardedForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPeriodClose : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPeriodClose(QWidget* parent = nullptr);

private:
    QWidget* BuildStatus(QWidget* parent);
    QWidget* BuildLockEntry(QWidget* parent);
    void RefreshStatus();
    void LoadHistory();
    void LockPeriod();

    QLabel* lblInfo = nullptr;
    QLabel* lblCurrentLock = nullptr;
    QLabel* lblCurrentFY = nullptr;
    QDateEdit* dtpLockTo = nullptr;
    QLineEdit* txtReason = nullptr;
    QPushButton* cmdLock = nullptr;
    QLabel* lblWarning = nullptr;
    QTreeWidget* lvwHistory = nullptr;
};
