#pragma once
// Workspace form: the partners who share the profit with their shares, the net profit of a
// period from the ledger (CALC PROFIT) and its distribution to the active partners
// (DISTRIBUTE), with the history of distributions, one of which REVERSE takes back so its period
// can be distributed again. Double-clicking a partner removes it.
#include "reports/mdlProfitSharing.h"
#include "widgets/GuardedForm.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

class frmProfitSharing : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProfitSharing(QWidget* parent = nullptr);

private:
    QGroupBox* BuildPartners();
    QGroupBox* BuildDistribute();
    void LoadPartners();
    void LoadHistory();
    void AddPartner();
    void DeletePartner();
    // Reads the period's profit and shows it; false after the error message.
    bool Calculate(mdlProfitSharing::PeriodProfit* profit);
    void CalcProfit();
    void DistributeProfit();
    // Takes back the distribution chosen in the history, after asking.
    void ReverseDistribution();

    QGroupBox* fraMain = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSharePct = nullptr;
    QLineEdit* txtNotes = nullptr;
    QTreeWidget* lvwPartners = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QLabel* lblPeriodProfit = nullptr;
    QTreeWidget* lvwHistory = nullptr;

    // The last calculation and the period it was made for; invalid dates before the first.
    Currency periodProfit;
    QDate calcFrom;
    QDate calcTo;
};
