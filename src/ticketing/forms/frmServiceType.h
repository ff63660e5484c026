#pragma once
// Workspace form: the tenant's service types (visas, insurance, tours ...), chosen on
// the service lines of ticket invoices.
#include "frmMasterRegister.h"

class frmServiceType : public frmMasterRegister {
    Q_OBJECT
public:
    explicit frmServiceType(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    bool CheckEntry() override;
    bool SavePanel(int id, int* newId, QString* error) override;
    bool DeleteRow(int id, QString* error) override;
    bool ShowRow(int id, QString* error) override;
    void ClearPanel() override;
    void FillChoices() override;

private:
    QLineEdit* txtCode = nullptr;
    QComboBox* cmbCategory = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtPrice = nullptr;
};
