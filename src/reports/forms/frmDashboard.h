#pragma once
// "DASHBOARD": the first screen of a tenant user, greeting the user with the day's and
// the month's receipts and payments of the login branch, the tenant's active parties,
// users and branches and its pending cheques, a QUICK INFO summary, and buttons to the
// other dashboards (only the accounts one exists).
#include "frmDashboardBase.h"

class QLabel;

class frmDashboard : public frmDashboardBase {
    Q_OBJECT
public:
    explicit frmDashboard(QWidget* parent = nullptr);

private:
    void BuildNav();
    void BuildQuickInfo();
    void Refresh() override;
    void LoadCardFigures();

    QLabel* lblQuickInfo = nullptr;
};
