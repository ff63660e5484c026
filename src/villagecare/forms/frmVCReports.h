#pragma once
// The Village Care reports: five read-only reports picked by tab, a date range for the two
// that use one, and the list saved as a CSV file.
#include "widgets/GuardedForm.h"
#include "villagecare/mdlVCReports.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeView;

class frmVCReports : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCReports(QWidget* parent = nullptr);

    void SelectReport(int number);

private:
    QWidget* BuildToolbar(QWidget* parent);
    void Generate() { SelectReport(mCurrentReport); }
    void ExportList();

    int mCurrentReport = 1;
    RowsOnDemand<mdlVCReports::Row> m_rows;
    QList<QPushButton*> m_tabs;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QLabel* lblReportTitle = nullptr;
    QTreeView* lvwReport = nullptr;
};
