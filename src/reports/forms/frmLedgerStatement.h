#pragma once
// Workspace form: the ledger statement of one party, or of every party together, over a
// period, with the period's totals and the closing figure marked Dr or Cr. Nothing loads
// until LOAD (Ctrl+L) unless a party is preselected; PRINT (Ctrl+P) previews what was loaded.
#include "frmStatementForm.h"
#include "reports/mdlLedgerStatement.h"
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QTreeView;
class PartyFilterBox;

class frmLedgerStatement : public frmStatementForm {
    Q_OBJECT
    // A party above 0 is chosen (when it is the tenant's) and loaded at once.
    Q_PROPERTY(int PreselectPartyID READ PreselectPartyID WRITE SetPreselectPartyID)
public:
    explicit frmLedgerStatement(QWidget* parent = nullptr);

    int PreselectPartyID() const { return preselectPartyId; }
    void SetPreselectPartyID(int partyId);

private:
    void LoadLedgerStatement();
    void Print();

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbPartyType = nullptr;
    PartyFilterBox* party = nullptr;
    QTreeView* grdLedger = nullptr;
    QLineEdit* txtTotalDr = nullptr;
    QLineEdit* txtTotalCr = nullptr;
    QLineEdit* txtClosingBal = nullptr;
    QLabel* lblClosingType = nullptr;
    int preselectPartyId = 0;
    std::optional<mdlLedgerStatement::Statement> loaded;
};
