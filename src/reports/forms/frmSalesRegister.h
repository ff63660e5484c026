#pragma once
// The ticket sales register: invoices of a period with their lines, revenue, cost, profit
// and margin.
#include "frmTicketReportForm.h"

class frmSalesRegister : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmSalesRegister(QWidget* parent = nullptr);
};
