#pragma once
// NOTIFICATION LOG: the current tenant's notification attempts of a period, by channel
// and status, newest first. It only reads.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QTreeWidget;

class frmNotificationLog : public GuardedForm {
    Q_OBJECT
public:
    explicit frmNotificationLog(QWidget* parent = nullptr);

private:
    void LoadNotificationLog();
    bool OnLoadKey(const QKeyEvent* event);

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbChannel = nullptr;
    QComboBox* cmbStatus = nullptr;
    QTreeWidget* lvwData = nullptr;
};
