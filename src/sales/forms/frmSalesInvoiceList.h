#pragma once
// SALES INVOICE LIST: every sales document of the tenant (all types and branches) in a
// date range, by status or payment state and customer, with its count and total; opens,
// starts and prints documents on the sales invoice screen and the print engine.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmSalesInvoiceList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSalesInvoiceList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void ResetFilters();
    void LoadList();
    void PickCustomer();
    int SelectedID();
    void OpenSelected();
    void PrintSelected();

    int mFilterCustomerID = 0;

    QLineEdit* txtFromDate = nullptr;
    QLineEdit* txtToDate = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtCustomerFilter = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblTotalAmount = nullptr;
    QTreeView* lvInvoices = nullptr;
};
