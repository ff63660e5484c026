#pragma once
// "TICKETING DASHBOARD": twelve figures of the tenant's ticketing, the month's ten best
// customers, the ten newest invoices and the daily sales of the last 30 days. One date,
// the workstation's, read once per refresh, decides every tile, list and bar. REFRESH and
// F5 read everything again; Esc closes.
#include "widgets/GuardedForm.h"

class DailyBarChart;
class QBoxLayout;
class QLabel;
class QTreeWidget;

class frmTicketingDashboard : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketingDashboard(QWidget* parent = nullptr);

private:
    void BuildLists(QWidget* parent, QBoxLayout* layout);
    void RefreshTicketingDashboard();
    void LoadTopCustomers(const QDate& today);
    void LoadRecentTickets();
    void DrawDailySalesChart(const QDate& today);

    QList<QLabel*> m_tiles;
    QTreeWidget* m_topCustomers = nullptr;
    QTreeWidget* m_recent = nullptr;
    DailyBarChart* m_chart = nullptr;
};
