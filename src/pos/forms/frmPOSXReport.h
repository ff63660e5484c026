#pragma once
// The X report: a snapshot of a terminal's day that closes nothing; from the menu, of the
// signed-in user's till.
#include "frmPOSReportView.h"

class frmPOSXReport : public frmPOSReportView {
    Q_OBJECT
public:
    explicit frmPOSXReport(QWidget* parent = nullptr);

protected:
    void Fill(const mdlPOSReportView::TerminalReport& report) override;
    // From the menu: a new X of the signed-in user's till, else the branch's newest.
    int MenuReport() override;

private:
    QLabel* lblCompany = nullptr;
    QLabel* lblTerminal = nullptr;
    QLabel* lblReportDate = nullptr;
    QLabel* lblOpeningValue = nullptr;
    QLabel* lblCashValue = nullptr;
    QLabel* lblCardValue = nullptr;
    QLabel* lblOtherValue = nullptr;
    QLabel* lblOnAccountValue = nullptr;
    QLabel* lblTotalValue = nullptr;
    QLabel* lblTaxValue = nullptr;
    QLabel* lblDiscValue = nullptr;
    QLabel* lblCashOutValue = nullptr;
    QLabel* lblPayInValue = nullptr;
    QLabel* lblExpectedValue = nullptr;
    QLabel* lblOperator = nullptr;
    QLabel* lblGeneratedAt = nullptr;
};
