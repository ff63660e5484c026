#pragma once
// "VILLAGE CARE - DASHBOARD": ten headline figures, the open monthly charges by age, the
// leading donation campaigns and the latest money movements of the tenant. Read only.
#include "frmVCDashboardBase.h"

class QLabel;
class QTreeWidget;

class frmVCDashboard : public frmVCDashboardBase {
    Q_OBJECT
public:
    explicit frmVCDashboard(QWidget* parent = nullptr);

private:
    QWidget* BuildAging(QWidget* parent);
    void Refresh() override;

    QList<QLabel*> m_aging;
    QTreeWidget* lvwTopCampaigns = nullptr;
    QTreeWidget* lvwRecent = nullptr;
};
