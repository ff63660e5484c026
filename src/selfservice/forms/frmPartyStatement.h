#pragma once
// MY STATEMENT: the signed-in party's ledger rows of a period with the opening, running
// and closing balances, and an agent's commissions of the period.
#include "frmPortalForm.h"

class QLabel;
class QPushButton;

namespace selfservice {

class frmPartyStatement : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyStatement(QWidget* parent = nullptr);

private:
    void Reload();
    void ShowTab(bool commission);
    void LoadLedger();
    void LoadCommissions();
    // Both dates, or nothing after a warning on the box that does not read.
    bool ReadPeriod(QDate* from, QDate* to);

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QLabel* lblOpening = nullptr;
    QLabel* lblClosing = nullptr;
    QLabel* lblCommission = nullptr;
    QPushButton* cmdTabLedger = nullptr;
    QPushButton* cmdTabCommission = nullptr;
    QTreeWidget* lvwLedger = nullptr;
    QTreeWidget* lvwCommission = nullptr;
    bool commissionTab = false;
};

} // namespace selfservice
