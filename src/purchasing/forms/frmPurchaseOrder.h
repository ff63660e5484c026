#pragma once
// PURCHASE ORDER: the order header, its lines entered one at a time with their amounts
// and the running totals; save, submit, approve, receive and print the stored order.
#include "purchasing/mdlPurchase.h"
#include "widgets/GuardedForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPurchaseOrder : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPurchaseOrder(QWidget* parent = nullptr);
    // Shows the tenant's stored order.
    Q_INVOKABLE void LoadPO(int purchaseOrderID);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildLineEntry(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void ClearOrder();
    void ShowStatus(const QString& status);
    void FillLines();
    void RecalcTotals();
    void SelectSupplier();
    void SelectProduct();
    void LookupProductByCode(const QString& code);
    void AddLine();
    void RemoveLine();
    // Document commands (frmPurchaseOrderCommands.cpp).
    void SaveOrder();
    void SubmitApproval();
    void ApproveOrder();
    void CreateGRN();
    void PrintOrder();

    int mPOID = 0;
    int mSupplierID = 0;
    int mLineProductID = 0;
    QList<mdlPurchase::POLine> mLines;
    QList<int> mLineNumbers; // the number each row got when it was added
    QLineEdit* txtPONo = nullptr;
    QDateEdit* dtpPODate = nullptr;
    QDateEdit* dtpRequiredDate = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtDeliveryTerms = nullptr;
    QLineEdit* txtPaymentTerms = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* txtLineProduct = nullptr;
    QLineEdit* txtLineQty = nullptr;
    QLineEdit* txtLinePrice = nullptr;
    QLineEdit* txtLineDisc = nullptr;
    QLineEdit* txtLineTax = nullptr;
    QLabel* lblLastPurchase = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLabel* lblSubTotalValue = nullptr;
    QLabel* lblDiscValue = nullptr;
    QLabel* lblTaxValue = nullptr;
    QLabel* lblTotalValue = nullptr;
};
