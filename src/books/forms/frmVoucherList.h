#pragma once
// " VOUCHER LIST": the tenant's income, expense and journal vouchers of a date range,
// cancelled ones included, newest first; the selected voucher can be cancelled, which
// removes its ledger rows. Filters take effect on LOAD.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTreeWidget;

class frmVoucherList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVoucherList(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildFilters(QWidget* parent);
    void LoadVouchers();
    void CancelSelected();

    QLabel* lblTitle = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbType = nullptr;
    QTreeWidget* lvwVouchers = nullptr;
};
