#pragma once
// " PAYMENT LIST": the tenant's payments, whoever wrote them; payments are cancelled from here.
#include "frmMoneyList.h"

class frmPaymentList : public frmMoneyList {
    Q_OBJECT
public:
    explicit frmPaymentList(QWidget* parent = nullptr);
};
