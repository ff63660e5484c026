#pragma once
// "VILLAGE CARE - PARTY DASHBOARD": who gives and who receives over the whole life of the
// tenant's records: six figures, the identified/anonymous split, the top donors, the top
// beneficiaries and the families that do both. Read only.
#include "frmVCDashboardBase.h"

class QLabel;
class QTreeWidget;

class frmVCPartyDashboard : public frmVCDashboardBase {
    Q_OBJECT
public:
    explicit frmVCPartyDashboard(QWidget* parent = nullptr);

private:
    void Refresh() override;

    QLabel* lblBreakdown = nullptr;
    QTreeWidget* lvwDonors = nullptr;
    QTreeWidget* lvwBeneficiaries = nullptr;
    QTreeWidget* lvwOverlap = nullptr;
};
