#pragma once
// Purchase Return (Goods Sent Back to Supplier): the lines of one return, saved DRAFT,
// posted out of stock and voided.
#include "purchasing/mdlPurchaseReturn.h"
#include "widgets/GuardedForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPurchaseReturn : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPurchaseReturn(QWidget* parent = nullptr);

private:
    QWidget* BuildInfo(QWidget* parent);
    QWidget* BuildLineEntry(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void NewReturn();
    // The saved returns not yet posted, one chosen opened; a stored one by id.
    void OpenSavedReturn();
    void LoadReturn(int returnID);
    void PickSupplier();
    void PickProduct();
    void AddLine();
    void RemoveLine();
    void EditLine();
    void FillLines();
    void SaveReturn();
    void PostReturn();
    void VoidReturn();
    // Save, Post and Void as the stored status allows.
    void ShowStatus(const QString& status);

    mdlPurchaseReturn::PurchaseReturn mReturn;
    int mLineProductID = 0;
    QLineEdit* txtReturnNo = nullptr;
    QDateEdit* dtpReturnDate = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtReason = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtLineProduct = nullptr;
    QLineEdit* txtLineBatch = nullptr;
    QLineEdit* txtLineQty = nullptr;
    QLineEdit* txtLineUnitCost = nullptr;
    QPushButton* cmdPickProduct = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLabel* lblTotalDisp = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPost = nullptr;
    QPushButton* cmdVoid = nullptr;
};
