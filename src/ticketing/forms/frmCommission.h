#pragma once
// COMMISSION MANAGEMENT: the tenant's commissions (agents' and salesmen's) by party, status and
// earned date, their totals and CSV export, and ticked unpaid ones marked paid.
#include "ticketing/mdlCommissionRegister.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmCommission : public GuardedForm {
    Q_OBJECT
public:
    explicit frmCommission(QWidget* parent = nullptr);

private:
    QGroupBox* BuildFilterFrame(QWidget* parent);
    QGroupBox* BuildTotalsFrame(QWidget* parent);
    void LoadPartyCombo();
    void LoadCommissions();
    void MarkPaid();

    QComboBox* cmbParty = nullptr;
    QComboBox* cmbStatus = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdMarkPaid = nullptr;
    QPushButton* cmdExport = nullptr;
    QLabel* lblTotEarned = nullptr;
    QLabel* lblTotPending = nullptr;
    QLabel* lblTotPaid = nullptr;
    QLabel* lblTotCount = nullptr;
    QTreeWidget* lvwCommission = nullptr;
    QList<mdlCommissionRegister::CommissionRow> mRows; // as listed, for the export
};
