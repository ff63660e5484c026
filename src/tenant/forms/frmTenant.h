#pragma once
// TENANT MANAGEMENT: every tenant of the installation, for the system administrator.
#include "widgets/RegisterForm.h"

class frmTenant : public RegisterForm {
public:
    explicit frmTenant(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    void ShowTenants(const QString& search, const QString& status);
    void TellCodeChanges();
    void ReloadAll();
    void DisableOrEnable();
    void DeletePermanently();

    QLineEdit* txtTenantName = nullptr;
    QLineEdit* txtTenantCode = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkActive = nullptr;
    QComboBox* cmbFilterStatus = nullptr;
};
