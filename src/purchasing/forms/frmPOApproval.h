#pragma once
// PO Approval: the tenant's purchase orders waiting for approval, oldest first, to
// approve or reject (with a reason) one at a time.
#include "widgets/GuardedForm.h"

class QLabel;
class QTreeWidget;

class frmPOApproval : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPOApproval(QWidget* parent = nullptr);

private:
    void LoadApprovalQueue();
    // The selected order's id and number; 0 after telling the user to select one.
    int SelectedOrder(QString* poNo);
    void ApproveSelected();
    void RejectSelected();

    QTreeWidget* lvApprovals = nullptr;
    QLabel* lblCount = nullptr;
};
