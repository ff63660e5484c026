#pragma once
// " RECEIPT": money received from a party, one line per payment method.
#include "frmMoneyEntry.h"

class frmReceipt : public frmMoneyEntry {
    Q_OBJECT
public:
    explicit frmReceipt(QWidget* parent = nullptr);
};
