#pragma once
// GOODS RECEIPT NOTE: receive one approved purchase order with accepted and rejected
// quantities, batch codes and expiry dates, save, post to stock, pay and print.
#include "purchasing/mdlGoodsReceipt.h"
#include "widgets/GuardedForm.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmGRN : public GuardedForm {
    Q_OBJECT
public:
    explicit frmGRN(QWidget* parent = nullptr);
    // The tenant's order, each line proposed at what is still outstanding.
    Q_INVOKABLE void LoadFromPO(int purchaseOrderID);
    // A saved note of the tenant (the purchase register opens notes by id).
    Q_INVOKABLE void LoadGRN(int grnID);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildLineEditor(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void ClearGRNForm();
    void ShowReceipt();
    void ShowGRNStatus(const QString& status);
    void FillLines();
    void PickPO();
    // The saved notes not yet posted, one chosen opened.
    void OpenSavedGRN();
    void RowClicked();
    void UpdateLine();
    void SaveGRN();
    void PostGRN();
    void OpenSupplierPayment();
    void PrintGRN();

    mdlGoodsReceipt::GoodsReceipt mReceipt;
    QLineEdit* txtPONo = nullptr;
    QDateEdit* dtpReceiptDate = nullptr;
    QLineEdit* txtGRNNo = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QCheckBox* chkQCApproved = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* txtAccepted = nullptr;
    QLineEdit* txtRejected = nullptr;
    QLineEdit* txtRejectReason = nullptr;
    QLineEdit* txtBatch = nullptr;
    QLineEdit* txtExpiry = nullptr;
    QTreeWidget* lvLines = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPost = nullptr;
};
