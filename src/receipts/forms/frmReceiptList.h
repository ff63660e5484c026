#pragma once
// "RECEIPT LIST": the tenant's receipts; receipts are cancelled from here.
#include "frmMoneyList.h"

class frmReceiptList : public frmMoneyList {
    Q_OBJECT
public:
    explicit frmReceiptList(QWidget* parent = nullptr);
};
