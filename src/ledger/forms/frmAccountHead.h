/*
 * Declares a register form that plugs into frmChartRegister: the base's list and reload helpers
 * call LoadRows with a search text and a status, while the other overrides supply this form's own
 * entry boxes and record actions.
 */
#pragma once
// ACCOUNT HEAD MANAGEMENT: the accounts of the tenant's chart of accounts.
#include "frmChartRegister.h"

class frmAccountHead : public frmChartRegister {
    Q_OBJECT
public:
    explicit frmAccountHead(QWidget* parent = nullptr);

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

    QLineEdit* txtAccount = nullptr;
    QComboBox* cmbGroup = nullptr;
    QLineEdit* txtOpening = nullptr;
    QComboBox* cmbOpeningType = nullptr;
    QCheckBox* chkSystem = nullptr;
    QCheckBox* chkActive = nullptr;
};
