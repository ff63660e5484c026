#pragma once
// The shop's sales register: posted sales invoices and till sales of a period with their
// net, tax and total.
#include "frmTicketReportForm.h"

class frmTradeSalesRegister : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmTradeSalesRegister(QWidget* parent = nullptr);
};
