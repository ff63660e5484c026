#pragma once
// NOTIFICATION ACTIONS: the installation-wide catalogue of notification actions; changed
// by the system administrator only.
#include "widgets/RegisterForm.h"

class frmNotificationAction : public RegisterForm {
public:
    explicit frmNotificationAction(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    // The list shows the catalogue for `search`; the search box keeps its text.
    void Reload(const QString& search);

    QLineEdit* txtActionKey = nullptr;
    QLineEdit* txtActionName = nullptr;
    QComboBox* cmbModule = nullptr;
    QCheckBox* chkActive = nullptr;
};
