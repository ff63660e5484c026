#pragma once
// The donation or relief campaigns that started within a range of years, of one status or
// all, with their figures and a totals line.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QTreeWidget;

class frmVCCampaignReport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCCampaignReport(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void ApplyLayout();
    void Run();
    void RunDonations(int firstYear, int lastYear, const QString& status);
    void RunRelief(int firstYear, int lastYear, const QString& status);

    QComboBox* cmbReportType = nullptr;
    QComboBox* cmbYearFrom = nullptr;
    QComboBox* cmbYearTo = nullptr;
    QComboBox* cmbStatusFilter = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblTotals = nullptr;
};
