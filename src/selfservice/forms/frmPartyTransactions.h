#pragma once
// MY TRANSACTIONS: every ledger row of the signed-in party, newest first, with the
// balance after each in posting order.
#include "frmPortalForm.h"

class frmPartyTransactions : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyTransactions(QWidget* parent = nullptr);

private:
    void LoadData();

    QTreeWidget* lvwMain = nullptr;
};
