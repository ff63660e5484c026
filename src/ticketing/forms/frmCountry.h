#pragma once
// COUNTRY MANAGEMENT: the one country list of the installation; every tenant may look,
// only the system administrator changes it.
#include "frmTravelMaster.h"

class frmCountry : public frmTravelMaster {
public:
    explicit frmCountry(QWidget* parent = nullptr);

    void SaveRecord() override;
    void DeleteRecord() override;

protected:
    void LoadRows(const QString& search, const QString& status) override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtCountry = nullptr;
    QLineEdit* txtISO = nullptr;
    QCheckBox* chkActive = nullptr;
};
