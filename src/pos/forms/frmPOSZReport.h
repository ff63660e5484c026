#pragma once
// The Z report: the close of a terminal's day or of a cashier shift, with the counted cash
// against the expected and the variance.
#include "frmPOSReportView.h"

class frmPOSZReport : public frmPOSReportView {
    Q_OBJECT
public:
    explicit frmPOSZReport(QWidget* parent = nullptr);

protected:
    void Fill(const mdlPOSReportView::TerminalReport& report) override;

private:
    QLabel* lblCompany = nullptr;
    QLabel* lblBranch = nullptr;
    QLabel* lblTerminal = nullptr;
    QLabel* lblReportDate = nullptr;
    QLabel* lblShiftPeriod = nullptr;
    QLabel* lblOpeningValue = nullptr;
    QLabel* lblCashSalesValue = nullptr;
    QLabel* lblCardSalesValue = nullptr;
    QLabel* lblOtherSalesValue = nullptr;
    QLabel* lblOnAccountValue = nullptr;
    QLabel* lblShifts = nullptr;
    QLabel* lblTotalSalesValue = nullptr;
    QLabel* lblTaxValue = nullptr;
    QLabel* lblDiscValue = nullptr;
    QLabel* lblCashOutValue = nullptr;
    QLabel* lblPayInValue = nullptr;
    QLabel* lblExpectedValue = nullptr;
    QLabel* lblActualValue = nullptr;
    QLabel* lblVarianceHdr = nullptr;
    QLabel* lblVarianceValue = nullptr;
    QLabel* lblOperator = nullptr;
    QLabel* lblGeneratedAt = nullptr;
};
