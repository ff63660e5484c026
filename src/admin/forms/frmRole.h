#pragma once
// USER ROLE MANAGEMENT: the current tenant's roles, created and deleted.
#include "widgets/RegisterForm.h"

class frmRole : public RegisterForm {
public:
    explicit frmRole(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void ShowRecord(int id, const Row& row) override;
    void ClearEntry() override;

private:
    QLineEdit* txtRoleName = nullptr;
};
