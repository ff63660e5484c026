#pragma once
// "DASHBOARD": the first screen of a tenant user. A role holding the books' view is greeted
// with the day's and the month's receipts and payments, the tenant's active parties, users
// and branches and its pending cheques; any other with the documents its user entered today
// and this month. Then a QUICK INFO summary, and buttons to the other dashboards (only the
// accounts one exists, shown with the books' view).
#include "frmDashboardBase.h"

class QLabel;

class frmDashboard : public frmDashboardBase {
    Q_OBJECT
public:
    explicit frmDashboard(QWidget* parent = nullptr);

private:
    void BuildNav();
    void BuildQuickInfo();
    static Tiles BusinessTiles();
    static Tiles WorkTiles(const QList<mdlDashboardWork::WorkCount>& work);
    void Refresh() override;
    void LoadCardFigures();

    QLabel* lblQuickInfo = nullptr;
};
