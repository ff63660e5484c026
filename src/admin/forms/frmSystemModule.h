#pragma once
// SYSTEM MODULES: the installation-wide module catalogue; changed by the system
// administrator only.
#include "widgets/RegisterForm.h"

class frmSystemModule : public RegisterForm {
public:
    explicit frmSystemModule(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    // The search box keeps its text while the list shows the catalogue for `search`.
    void Reload(const QString& search);

    QLineEdit* txtModuleKey = nullptr;
    QLineEdit* txtModuleName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkCore = nullptr;
    QCheckBox* chkActive = nullptr;
};
