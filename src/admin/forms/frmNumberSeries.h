/*
 * Declares a register form that overrides its base class's steps for loading the list, filling the
 * choices, showing one record and clearing the entry, together with the save, new and delete
 * commands, and adds a reset step of its own.
 */
#pragma once
// Workspace form: the tenant's document number series, created, changed, reset and
// deleted.
#include "widgets/RegisterForm.h"

class frmNumberSeries : public RegisterForm {
    Q_OBJECT
public:
    explicit frmNumberSeries(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    void ResetSeries();

    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtPadding = nullptr;
    QLineEdit* txtLastNo = nullptr;
    QCheckBox* chkUseYear = nullptr;
    QCheckBox* chkActive = nullptr;
    QComboBox* cmbBranch = nullptr;
    QComboBox* cmbDocType = nullptr;
    QPushButton* cmdReset = nullptr;
};
