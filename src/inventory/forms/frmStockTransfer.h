#pragma once
// Stock Transfer: a transfer between two branches entered as a DRAFT, then posted at
// once or approved, shipped and received (in full, or short: the rest back at the sender
// or written off), or cancelled while approved. Open transfers are listed, so one left
// approved or in transit is reopened and moved on.
#include "inventory/mdlStockTransfer.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeView;
class QTreeWidget;

class frmStockTransfer : public GuardedForm {
    Q_OBJECT
public:
    explicit frmStockTransfer(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildLineEntry(QWidget* parent);
    QLayout* BuildButtons(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void NewTransfer();
    void PickProduct();
    void AddLine();
    void RemoveLine();
    bool SaveTransfer();
    void ShowLines(const QList<mdlStockTransfer::Line>& lines);
    void LoadOpenTransfers();
    void ReopenTransfer();
    void Approve();
    void Ship();
    void Receive();
    void ReceiveShort();
    void CancelTransfer();
    void PostDirect();
    // Runs a step after its question (none when empty) and shows the outcome.
    void RunStep(mdlStockTransfer::Step step, const QString& question, const QString& done);
    void ShowStatus(const QString& status);

    int mTransferID = 0;
    int mProductID = 0;
    QList<mdlStockTransfer::Line> mLines;
    QLineEdit* txtTransferNo = nullptr;
    QDateEdit* txtTransferDate = nullptr;
    QComboBox* cboStatus = nullptr;
    QComboBox* cboFromBranch = nullptr;
    QComboBox* cboToBranch = nullptr;
    QLineEdit* txtReason = nullptr;
    QLineEdit* txtLineProduct = nullptr;
    QLineEdit* txtLineQty = nullptr;
    QLineEdit* txtAvailStock = nullptr;
    QLineEdit* txtLineBatch = nullptr;
    QTreeWidget* lvLines = nullptr;
    QTreeView* lvOpenTransfers = nullptr;
};
