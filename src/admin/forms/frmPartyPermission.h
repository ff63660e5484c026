#pragma once
// PARTY ROLE PERMISSIONS: the portal keys an active party role allows, ticked and saved whole.
#include "widgets/GuardedForm.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

class frmPartyPermission : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPartyPermission(QWidget* parent = nullptr);

private:
    void LoadPermissionRoles();
    void LoadPermissions();
    void SavePermissions();

    QComboBox* cmbRole = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QTreeWidget* lvwPerms = nullptr;
};
