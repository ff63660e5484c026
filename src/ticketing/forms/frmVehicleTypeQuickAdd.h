#pragma once
// A vehicle type made without leaving the car line: name, seats and default daily rate.
#include "frmQuickAddBase.h"

class frmVehicleTypeQuickAdd : public frmQuickAddBase {
    Q_OBJECT
public:
    explicit frmVehicleTypeQuickAdd(QWidget* parent = nullptr);

    int ResultTypeID = 0;

protected:
    int SaveEntry() override;

private:
    QLineEdit* txtSeats = nullptr;
    QLineEdit* txtRate = nullptr;
};
