/*
 * Declares the airline form, which overrides the load, show, clear, save and delete steps of
 * frmTravelMaster and keeps pointers to its entry controls.
 */
#pragma once
// AIRLINES: the current tenant's airlines.
#include "frmTravelMaster.h"

class frmAirline : public frmTravelMaster {
public:
    explicit frmAirline(QWidget* parent = nullptr);

    void SaveRecord() override;
    void DeleteRecord() override;

protected:
    void LoadRows(const QString& search, const QString& status) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    // These stay null until the constructor body creates the controls.
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QComboBox* cmbCountry = nullptr;
    QCheckBox* chkActive = nullptr;
};
