/*
 * Declares the register form for account groups: the public overrides are the user's actions, the
 * protected ones fill and read the boxes.
 */
#pragma once
// ACCOUNT GROUPS: the upper level of the tenant's chart of accounts.
#include "frmChartRegister.h"

class frmAccountGroup : public frmChartRegister {
    Q_OBJECT
public:
    explicit frmAccountGroup(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadRows(const QString& search, const QString& statusFilter) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    void AfterChange();

    // The boxes are created in the constructor and stay null until then.
    QLineEdit* txtGroup = nullptr;
    QComboBox* cmbMainType = nullptr;
    QComboBox* cmbParent = nullptr;
    QCheckBox* chkSystem = nullptr;
    QCheckBox* chkActive = nullptr;
};
