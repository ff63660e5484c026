#pragma once
// The refund report: refunded, refund-requested and voided invoices with their payout.
#include "frmTicketReportForm.h"

class frmRefundReport : public frmTicketReportForm {
    Q_OBJECT
public:
    explicit frmRefundReport(QWidget* parent = nullptr);
};
