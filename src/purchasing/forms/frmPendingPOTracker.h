#pragma once
// Pending PO Tracker: open orders still waiting for goods, the clicked order's lines, and
// the list's CSV export.
#include "widgets/GuardedForm.h"

class QLabel;
class QTreeWidget;

class frmPendingPOTracker : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPendingPOTracker(QWidget* parent = nullptr);

private:
    void LoadPendingPOList();
    void LoadPOLineDetail(int purchaseOrderID);
    void ExportCsv();

    QTreeWidget* lvPOs = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLabel* lblCount = nullptr;
};
