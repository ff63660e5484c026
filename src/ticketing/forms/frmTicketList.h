#pragma once
// " Ticket Invoice List": the tenant's ticket invoices of a period, narrowed by customer,
// status and a search text, with their count and sums; opens the chosen one in the
// ticket invoice form. Reads only.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmTicketList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketList(QWidget* parent = nullptr);

private:
    void LoadCustomerFilter();
    void LoadInvoiceList();
    void OpenSelectedInvoice();
    bool OnPreviewKey(QKeyEvent* event);

    QDateEdit* dtpFromDate = nullptr;
    QDateEdit* dtpToDate = nullptr;
    QComboBox* cmbCustomer = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwInvoices = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblTotalSelling = nullptr;
    QLabel* lblTotalCost = nullptr;
    QLabel* lblTotalProfit = nullptr;
};
