#pragma once
// "PAYMENT": money paid out to a party, one line per payment method.
#include "frmMoneyEntry.h"

class frmPayment : public frmMoneyEntry {
    Q_OBJECT
public:
    explicit frmPayment(QWidget* parent = nullptr);
};
