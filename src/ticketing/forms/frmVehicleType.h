#pragma once
// Workspace form: the tenant's vehicle types, chosen on the car lines of ticket invoices.
#include "frmMasterRegister.h"

class frmVehicleType : public frmMasterRegister {
    Q_OBJECT
public:
    explicit frmVehicleType(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    bool CheckEntry() override;
    bool SavePanel(int id, int* newId, QString* error) override;
    bool DeleteRow(int id, QString* error) override;
    bool ShowRow(int id, QString* error) override;
    void ClearPanel() override;

private:
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtDailyRate = nullptr;
    QLineEdit* txtSeats = nullptr;
};
