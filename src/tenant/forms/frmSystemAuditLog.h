#pragma once
// Workspace form: the installation's own audit trail (businesses made, switched off and on,
// deleted; the installation's settings; sign-in locks) for a period. The system
// administrator's; it only reads.
#include "widgets/GuardedForm.h"

class QDateEdit;
class QTreeWidget;

class frmSystemAuditLog : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSystemAuditLog(QWidget* parent = nullptr);

private:
    void LoadList();

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QTreeWidget* lvwData = nullptr;
};
