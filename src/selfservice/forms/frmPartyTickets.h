#pragma once
// My Tickets: the air-ticket invoices issued to the signed-in party, their settlements
// and balances, above the party's ticket account summary.
#include "frmPortalForm.h"

class QComboBox;
class QLabel;

class frmPartyTickets : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyTickets(QWidget* parent = nullptr);

private:
    void Refresh();
    void LoadAccountSummary();
    void LoadTicketList();

    QLabel* lblPartyName = nullptr;
    QLabel* lblTotalTickets = nullptr;
    QLabel* lblTotalSpent = nullptr;
    QLabel* lblOutstanding = nullptr;
    QComboBox* cmbFilter = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwMyTickets = nullptr;
};
