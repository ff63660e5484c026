/*
 * Declares the airport form, whose overrides handle listing, showing, clearing, saving and
 * deleting, while two private helpers serve the city box.
 */
#pragma once
// AIRPORTS: the current tenant's airports; the country box narrows the city box.
#include "frmTravelMaster.h"

class frmAirport : public frmTravelMaster {
public:
    explicit frmAirport(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadRows(const QString& search, const QString& status) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    // Depends on the current choice in cmbCountry, so that must be set before the call.
    void FillCities();
    void AddCity();

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtAirport = nullptr;
    QComboBox* cmbCountry = nullptr;
    QComboBox* cmbCity = nullptr;
    QPushButton* cmdAddCity = nullptr;
    QCheckBox* chkActive = nullptr;
};
