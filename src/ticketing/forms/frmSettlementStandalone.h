#pragma once
// " SETTLEMENT": the settlement desk. Lists the sold invoices of a period that still wait
// for payment and opens the settlement dialog for the chosen one; writes nothing itself.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QTreeWidget;

class frmSettlementStandalone : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSettlementStandalone(QWidget* parent = nullptr);

private:
    void LoadCustomers();
    void LoadUnsettledInvoices();
    void OpenSettlementForSelected();
    bool OnPreviewKey(QKeyEvent* event);

    QComboBox* cmbCustomer = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QTreeWidget* lvwInvoices = nullptr;
    QLabel* lblTotals = nullptr;
};
