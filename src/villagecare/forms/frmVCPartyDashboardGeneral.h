#pragma once
// " PARTY DASHBOARD": the tenant's parties and ledger: five figures, a data-quality line,
// the largest receivables and payables and the latest receipts and payments. Read only.
#include "frmVCDashboardBase.h"

class QLabel;
class QTreeWidget;

class frmVCPartyDashboardGeneral : public frmVCDashboardBase {
    Q_OBJECT
public:
    explicit frmVCPartyDashboardGeneral(QWidget* parent = nullptr);

private:
    void Refresh() override;

    QLabel* lblQuality = nullptr;
    QTreeWidget* lvwReceivables = nullptr;
    QTreeWidget* lvwPayables = nullptr;
    QTreeWidget* lvwActivity = nullptr;
};
