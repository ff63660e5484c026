#pragma once
// BRANCH MANAGEMENT: the current tenant's branches, listed, added, changed and deleted.
#include "widgets/RegisterForm.h"

class frmBranch : public RegisterForm {
public:
    explicit frmBranch(QWidget* parent = nullptr);

    void SaveRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtPhone = nullptr;
    QCheckBox* chkActive = nullptr;
};
