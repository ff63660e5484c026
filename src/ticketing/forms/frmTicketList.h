#pragma once
// " Ticket Invoice List": the tenant's ticket invoices of a period, narrowed by customer,
// status and a search text, with their count and sums; opens the chosen one in the
// ticket invoice form. Reads only.
#include "ticketing/mdlTicketList.h"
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
    void LoadRepeatedTickets();
    void ShowRepeatedTicket(const QString& ticketNo);
    void OpenSelectedInvoice();
    bool OnPreviewKey(QKeyEvent* event);

    QDateEdit* dtpFromDate = nullptr;
    QDateEdit* dtpToDate = nullptr;
    QComboBox* cmbCustomer = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwInvoices = nullptr;
    QLabel* lblRepeated = nullptr; // tickets on more than one invoice line; hidden when none
    QList<mdlTicketList::RepeatedTicket> m_repeated;
    QLabel* lblCount = nullptr;
    QLabel* lblTotalSelling = nullptr;
    QLabel* lblTotalCost = nullptr;
    QLabel* lblTotalProfit = nullptr;
};
