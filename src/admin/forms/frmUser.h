/*
 * Declares the user form, which plugs into RegisterForm by overriding its record and list steps
 * and adds password reset and on/off switching of its own.
 */
#pragma once
// USER MANAGEMENT: the current tenant's users, their roles, branch access and passwords.
#include "widgets/RegisterForm.h"

class QListWidget;

class frmUser : public RegisterForm {
public:
    explicit frmUser(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override;
    void ShowRecord(int id, const Row& row) override;
    void ClearEntry() override;

private:
    void ResetPassword();
    void SwitchActive();
    // Ids of the highlighted branches, also while the list is disabled by chkAllBranch.
    QList<int> MarkedBranches() const;

    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtConfirmPassword = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtPhone = nullptr;
    QComboBox* cmbRole = nullptr;
    QComboBox* cmbStaff = nullptr;
    QCheckBox* chkAllBranch = nullptr;
    QListWidget* lstBranch = nullptr;
    // Its caption holds the state: SwitchActive reads from it which way to switch.
    QPushButton* cmdSwitch = nullptr;
};
