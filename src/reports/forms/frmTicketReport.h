#pragma once
// " Ticket P&L Report": selling, cost, agent commission, profit and margin of the ticket
// lines per group over a period and an invoice status, with grand totals and a CSV file.
#include "reports/mdlTicketProfitReport.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTreeView;

class frmTicketReport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketReport(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    void GenerateReport();
    void ExportCsv();

    mdlTicketProfitReport::Filter m_filter; // of the report on screen
    mdlTicketProfitReport::Report m_report; // the one on screen
    bool m_windowed = false;                // its groups read as they are shown
    QComboBox* cmbGroupBy = nullptr;
    QDateEdit* dtpFromDate = nullptr;
    QDateEdit* dtpToDate = nullptr;
    QComboBox* cmbStatus = nullptr;
    QTreeView* lvwReport = nullptr;
    QLabel* lblTotalRecords = nullptr;
    QLabel* lblGrandSelling = nullptr;
    QLabel* lblGrandCost = nullptr;
    QLabel* lblGrandProfit = nullptr;
};
