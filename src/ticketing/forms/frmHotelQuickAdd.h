#pragma once
// A hotel made without leaving the hotel line: name, city, country, stars, phone and the
// default supplier; the full hotel master keeps the rest.
#include "frmQuickAddBase.h"

class QComboBox;

class frmHotelQuickAdd : public frmQuickAddBase {
    Q_OBJECT
public:
    explicit frmHotelQuickAdd(QWidget* parent = nullptr);

    int ResultHotelID = 0;

protected:
    void LoadLists() override;
    int SaveEntry() override;

private:
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtCountry = nullptr;
    QComboBox* cmbStar = nullptr;
    QLineEdit* txtPhone = nullptr;
    QComboBox* cmbSupplier = nullptr;
};
