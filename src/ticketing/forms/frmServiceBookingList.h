#pragma once
// The service lines of the tenant's ticket invoices.
#include "frmBookingList.h"

class frmServiceBookingList : public frmBookingList {
    Q_OBJECT
public:
    explicit frmServiceBookingList(QWidget* parent = nullptr);
};
