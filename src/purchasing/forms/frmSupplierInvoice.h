#pragma once
// SUPPLIER INVOICE: the bill of one posted goods receipt note, its lines matched against
// the purchase order (PO = GRN = invoice), saved DRAFT and posted.
#include "purchasing/mdlSupplierInvoice.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

class frmSupplierInvoice : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSupplierInvoice(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void ClearInvoice();
    void SelectSupplier();
    void SelectGRN();
    // A saved invoice opened again, picked from the saved ones or by its typed number.
    void OpenSavedInvoice();
    void LoadInvoice(int invoiceID);
    void LoadFromGRN();
    void FillLines();
    // A double-clicked line billed at the price the supplier charges.
    void EnterSupplierPrice();
    void RecalcTotals();
    void ShowMatchStatus(const QString& text, const QColor& colour);
    void UpdateMatchStatus();
    void SaveInvoice();
    void PostInvoice();
    // The invoice saved or posted: its boxes and Save/Post follow its status.
    void ShowSavedState();

    mdlSupplierInvoice::Invoice mInvoice;
    QString mStatus;
    QLineEdit* txtInvoiceNo = nullptr;
    QLineEdit* txtSupplierBillNo = nullptr;
    QLineEdit* txtInvoiceDate = nullptr;
    QLineEdit* txtDueDate = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtGRNRef = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblMatchStatus = nullptr;
    QLabel* lblSubtotal = nullptr;
    QLabel* lblTaxTotal = nullptr;
    QLabel* lblGrandTotal = nullptr;
    QTreeWidget* lvLines = nullptr;
    QWidget* fraInvHdr = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPost = nullptr;
};
