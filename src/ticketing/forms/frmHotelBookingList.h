#pragma once
// The hotel lines of the tenant's ticket invoices.
#include "frmBookingList.h"

class frmHotelBookingList : public frmBookingList {
    Q_OBJECT
public:
    explicit frmHotelBookingList(QWidget* parent = nullptr);
};
