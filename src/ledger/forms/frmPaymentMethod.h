#pragma once
// PAYMENT METHODS: the tenant's ways of taking in and paying out money, each with the
// account head it posts to.
#include "frmChartRegister.h"

class frmPaymentMethod : public frmChartRegister {
    Q_OBJECT
public:
    explicit frmPaymentMethod(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadRows(const QString& search, const QString& statusFilter) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QLineEdit* txtMethod = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbAccount = nullptr;
    QCheckBox* chkActive = nullptr;
};
