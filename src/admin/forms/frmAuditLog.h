#pragma once
// Workspace form: the tenant's audit trail for a period, optionally for one action.
// It only reads.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;

class frmAuditLog : public GuardedForm {
    Q_OBJECT
public:
    explicit frmAuditLog(QWidget* parent = nullptr);

private:
    void Load();
    void LoadList();
    bool OnPreviewKey(QKeyEvent* event);

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraTop = nullptr;
    QGroupBox* fraList = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbAction = nullptr;
    QPushButton* cmdLoad = nullptr;
    QTreeWidget* lvwData = nullptr;
};
