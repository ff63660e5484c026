#pragma once
// ACTION KEY MANAGEMENT: the installation-wide catalogue of action keys; changed by
// the system administrator only.
#include "widgets/RegisterForm.h"

class frmActionKey : public RegisterForm {
public:
    explicit frmActionKey(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    // The search box keeps its text while the list shows the catalogue for `search`.
    void Reload(const QString& search);

    QComboBox* cmbModule = nullptr;
    QLineEdit* txtActionKey = nullptr;
    QLineEdit* txtActionName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkActive = nullptr;
};
