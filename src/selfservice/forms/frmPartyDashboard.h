#pragma once
// PARTY PORTAL DASHBOARD: the landing page of a party session, its eight figures, its
// newest ledger rows and requests, and the buttons to the other portal screens.
#include "frmPortalForm.h"

class QLabel;

class frmPartyDashboard : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyDashboard(QWidget* parent = nullptr);

private:
    void Reload();
    void LoadSummaryCards();
    void LoadRecentTransactions();
    void LoadRecentRequests();
    void SetCard(int card, const QString& value, const QString& sub = {});

    QList<QLabel*> values; // lblC1Value ... lblC8Value
    QList<QLabel*> subs;   // lblC1Sub ... lblC8Sub
    QTreeWidget* lvwRecentTxn = nullptr;
    QTreeWidget* lvwRecentReq = nullptr;
};
