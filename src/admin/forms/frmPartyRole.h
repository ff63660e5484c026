#pragma once
// PARTY ROLES: the tenant's party roles, created and edited one at a time; never deleted.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPartyRole : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPartyRole(QWidget* parent = nullptr);

private:
    void LoadRoleList();
    void SelectRole();
    void SaveRole();
    void NewRole();

    int m_roleId = 0; // the role being edited; 0 for a new one
    QLineEdit* txtRoleName = nullptr;
    QCheckBox* chkDefault = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QTreeWidget* lvwRoles = nullptr;
};
