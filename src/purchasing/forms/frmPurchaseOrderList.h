#pragma once
// PURCHASE ORDER LIST: the tenant's orders by date, status and supplier with their
// received share; opens an order, a receipt of it or its print.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmPurchaseOrderList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPurchaseOrderList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilters(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void LoadPOList();
    void ClearFilter();
    void SelectSupplier();
    // The selected order's id; 0 (after `noSelection` when nothing is selected) otherwise.
    int SelectedOrder(const QString& noSelection);
    void ViewOrder();
    void CreateGRN();
    void PrintOrder();

    int mFilterSupplierID = 0;
    QLineEdit* txtFromDate = nullptr;
    QLineEdit* txtToDate = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtSupplierFilter = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblTotalAmount = nullptr;
    QTreeWidget* lvPOs = nullptr;
};
