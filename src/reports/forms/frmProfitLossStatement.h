#pragma once
// Workspace form: the profit and loss of a period for a travel agency, its summary, the net
// profit or loss and a breakdown with each line's share. Opened with ScopeFilter "TICKETING"
// it covers the ticket business alone. It loads on opening and on LOAD (F9); PRINT previews
// the statement computed afresh; EXPORT CSV writes what is shown.
#include "frmStatementForm.h"
#include "reports/mdlProfitLoss.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QTreeWidget;

class frmProfitLossStatement : public frmStatementForm {
    Q_OBJECT
public:
    explicit frmProfitLossStatement(QWidget* parent = nullptr);

private:
    void BuildSummary();
    QLabel* AddFigureLabel(QGridLayout* grid, int row, int column, const char* captionName, const QString& caption,
                           const char* valueName);
    void LoadProfitLoss();
    void ShowStatement();
    void ExportCsv();

    QString scopeFilter; // read once, when the form opens
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QGroupBox* fraSummary = nullptr;
    QLabel* lblTicketingRevenue = nullptr;
    QLabel* lblOtherIncome = nullptr;
    QLabel* lblTotalIncome = nullptr;
    QLabel* lblTicketingCost = nullptr;
    QLabel* lblOpEx = nullptr;
    QLabel* lblCommissions = nullptr;
    QLabel* lblAdmPenalties = nullptr;
    QLabel* lblTotalExpenses = nullptr;
    QLabel* lblNetProfit = nullptr;
    QTreeWidget* lvwBreakdown = nullptr;
    mdlProfitLoss::Statement shown;
};
