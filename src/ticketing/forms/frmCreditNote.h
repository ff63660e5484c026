#pragma once
// " Credit Notes": the tenant's customer credit notes by status and customer with the sum
// of the active balances; the selected one is applied to a ticket invoice, its usage
// shown and its voucher printed.
#include "core/db/Currency.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmCreditNote : public GuardedForm {
    Q_OBJECT
public:
    explicit frmCreditNote(QWidget* parent = nullptr);

private:
    void LoadCreditNoteList();
    void SelectCreditNote(QTreeWidgetItem* row);
    void ClearSelection();
    void ApplyCreditNote();
    void ViewUsage();
    void PrintVoucher();
    bool OnPreviewKey(QKeyEvent* event);

    QComboBox* cmbStatus = nullptr;
    QComboBox* cmbCustomer = nullptr;
    QLabel* lblTotalBalance = nullptr;
    QTreeWidget* lvwCN = nullptr;
    QLabel* lblSelectedCN = nullptr;
    QLineEdit* txtApplyInvNo = nullptr;
    QLineEdit* txtApplyAmount = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdViewUsage = nullptr;
    int SelectedCreditNoteID = 0;
    Currency SelectedCreditNoteBalance;
};
