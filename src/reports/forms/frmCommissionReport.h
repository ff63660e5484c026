#pragma once
// The commission report: agent commissions of ticket lines with their status.
#include "frmTicketReportForm.h"

class frmCommissionReport : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmCommissionReport(QWidget* parent = nullptr);
};
