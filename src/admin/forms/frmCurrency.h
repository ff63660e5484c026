#pragma once
// Workspace form: the tenant's currencies with their exchange rates and the base flag.
#include "widgets/RegisterForm.h"

class frmCurrency : public RegisterForm {
    Q_OBJECT
public:
    explicit frmCurrency(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSymbol = nullptr;
    QLineEdit* txtRate = nullptr;
    QCheckBox* chkBase = nullptr;
    QCheckBox* chkActive = nullptr;
};
