#pragma once
// The ADM/ACM report: airline memos with their totals and the net debit.
#include "frmTicketReportForm.h"

class frmADMReport : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmADMReport(QWidget* parent = nullptr);
};
