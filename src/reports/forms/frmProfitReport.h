#pragma once
// The profit report: revenue, cost, profit and margin by customer, airline or month.
#include "frmTicketReportForm.h"

class frmProfitReport : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmProfitReport(QWidget* parent = nullptr);
};
