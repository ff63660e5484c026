#pragma once
// " ACCOUNTS DASHBOARD": the day's cash movement of the login branch (receipts, payments,
// their number and the net flow), the tenant's pending cheques with their amount, the
// month's receipts and payments, the active customers and suppliers, and the 20 newest
// live receipts and payments of the branch.
#include "frmDashboardBase.h"

class QTreeWidget;

class frmAccountsDashboard : public frmDashboardBase {
    Q_OBJECT
public:
    explicit frmAccountsDashboard(QWidget* parent = nullptr);

private:
    QTreeWidget* BuildRecentList(QWidget* parent, const char* frameName, const QString& title, const char* listName,
                                 const QList<Column>& columns);
    void Refresh() override;
    void LoadCardFigures();
    static void LoadRecent(QTreeWidget* list, mdlDashboard::DocKind kind);

    QTreeWidget* lvwReceipts = nullptr;
    QTreeWidget* lvwPayments = nullptr;
};
