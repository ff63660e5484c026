#pragma once
// Workspace form: the tenant's audit log by date range, user and table, the newest
// entries first, each marked by its action. It only reads.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTreeWidget;

class frmAuditTrail : public GuardedForm {
    Q_OBJECT
public:
    explicit frmAuditTrail(QWidget* parent = nullptr);

private:
    void BuildFilterFrame();
    void Load();
    void LoadList();

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraFilters = nullptr;
    QGroupBox* fraList = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbUser = nullptr;
    QComboBox* cmbTable = nullptr;
    QPushButton* cmdLoad = nullptr;
    QTreeWidget* lvwAudit = nullptr;
};
