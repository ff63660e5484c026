#pragma once
// One screen for the inventory reports, narrowed by product, category and (for the
// movements) a date range; the near-expiry and expired stock lists among them.
#include "reports/mdlExpiryStock.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmInventoryReports : public GuardedForm {
    Q_OBJECT
public:
    explicit frmInventoryReports(QWidget* parent = nullptr);

    void RunReport();
    void PickProductFilter();
    void PickCategoryFilter();
    void ClearFilter();

private:
    void ResetDates();
    void RunExpiryList(mdlExpiryStock::List list);

    QComboBox* cboReportType = nullptr;
    QLineEdit* txtFromDate = nullptr;
    QLineEdit* txtToDate = nullptr;
    QLineEdit* txtProductFilter = nullptr;
    QComboBox* cboCategoryFilter = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblTotalValue = nullptr;
    QTreeView* lvReport = nullptr;
    QTreeView* tvExpiry = nullptr;
    int mProductFilterID = 0;
    int mCategoryFilterID = 0;
};
