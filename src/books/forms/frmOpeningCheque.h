#pragma once
// Opening cheques: the cheques that exist when a tenant starts on the system are entered
// one at a time; the list shows those still in hand, with the totals by type.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmOpeningCheque : public GuardedForm {
    Q_OBJECT
public:
    explicit frmOpeningCheque(QWidget* parent = nullptr);

private:
    QWidget* BuildEntry(QWidget* parent);
    void InstallKeys();
    bool OnPreviewKey(QKeyEvent* event);
    void LoadPartyCombo();
    void LoadBankCombo();
    void LoadExistingOpeningCheques();
    void AddCheque();
    void ClearEntry();
    // The first failing check's warning, with the focus on its control; false then.
    bool EntryIsComplete();

    QComboBox* cmbType = nullptr;
    QComboBox* cmbParty = nullptr;
    QLineEdit* txtChequeNo = nullptr;
    QComboBox* cmbBank = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QDateEdit* dtChequeDate = nullptr;
    QTreeWidget* lvCheques = nullptr;
    QLabel* lblTotals = nullptr;
};
