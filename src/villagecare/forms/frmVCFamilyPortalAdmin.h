#pragma once
// Family portal logins: create one for a family (its password shown once), list the
// tenant's logins, reset a password, switch a login on or off.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCFamilyPortalAdmin : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCFamilyPortalAdmin(QWidget* parent = nullptr);

private:
    QWidget* BuildCreate(QWidget* parent);
    QWidget* BuildLogins(QWidget* parent);
    QWidget* BuildLastCreated(QWidget* parent);
    void LoadFamilyLogins();
    // The selected line's login, or 0 after "Select a login first.".
    int SelectedLogin();
    void CreateLogin();
    void ResetPassword();
    void ToggleActive();

    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtEmail = nullptr;
    QPushButton* cmdCreate = nullptr;
    QTreeWidget* lvwLogins = nullptr;
    QPushButton* cmdResetPwd = nullptr;
    QPushButton* cmdToggleActive = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QLabel* lblNewLogin = nullptr;
};
