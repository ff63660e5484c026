#pragma once
// The tenant's alert rules: keeps them, runs the checks by hand (RUN NOW) and shows the
// newest alert log rows.
#include "widgets/RegisterForm.h"

class frmAlertRules : public RegisterForm {
    Q_OBJECT
public:
    explicit frmAlertRules(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override { RegisterForm::NewRecord(); }
    void DeleteRecord() override;
    void RunNow();

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id, const Row& row) override;
    void ClearEntry() override;

private:
    void LoadLog();

    QComboBox* cmbAlertType = nullptr;
    QLineEdit* txtAlertName = nullptr;
    QLineEdit* txtThreshold = nullptr;
    QComboBox* cmbFrequency = nullptr;
    QCheckBox* chkSMS = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkNotifyOwner = nullptr;
    QCheckBox* chkNotifyStaff = nullptr;
    QCheckBox* chkActive = nullptr;
    QTreeWidget* lvwLog = nullptr;
};
