#pragma once
// The car rental lines of the tenant's ticket invoices.
#include "frmBookingList.h"

class frmCarBookingList : public frmBookingList {
    Q_OBJECT
public:
    explicit frmCarBookingList(QWidget* parent = nullptr);
};
