/*
 * Supplies the city parts of frmTravelMaster: the base drives loading, showing and clearing
 * through the protected overrides, while saving and deleting can also be called from outside.
 */
#pragma once
// CITY MANAGEMENT: the current tenant's cities.
#include "frmTravelMaster.h"

class frmCity : public frmTravelMaster {
public:
    explicit frmCity(QWidget* parent = nullptr);

    void SaveRecord() override;
    void DeleteRecord() override;

protected:
    void LoadRows(const QString& search, const QString& status) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QLineEdit* txtCityCode = nullptr;
    QLineEdit* txtCity = nullptr;
    QComboBox* cmbCountry = nullptr;
    QCheckBox* chkActive = nullptr;
};
