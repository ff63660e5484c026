#pragma once
// OPENING STOCK ENTRY: a list of products with their opening quantity and unit cost for
// one branch, saved as a DRAFT batch, approved, then posted to stock. The batches still
// waiting (a storekeeper's draft for the approver, an approved one for its posting) are
// listed beside it and opened from there.
#include "inventory/mdlOpeningStock.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;

class frmOpeningStockEntry : public GuardedForm {
    Q_OBJECT
public:
    explicit frmOpeningStockEntry(QWidget* parent = nullptr);

private:
    QWidget* BuildTop(QWidget* parent);
    QWidget* BuildAddLine(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    void ShowBatchState();
    void FillLines();
    void PickProduct();
    void AddLine();
    void RemoveLine();
    void SaveDraft();
    void Approve();
    void Post();
    void NewBatch();
    void LoadOpenBatches();
    void ReopenBatch();

    mdlOpeningStock::Batch mBatch;
    mdlOpeningStock::Line mPicked;
    QComboBox* cboBranch = nullptr;
    QDateEdit* dtOpening = nullptr;
    QLabel* lblBatchID = nullptr;
    QLabel* lblStatusLbl = nullptr;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtCost = nullptr;
    QLineEdit* txtBatch = nullptr;
    QLineEdit* txtExpiry = nullptr;
    QTreeView* lvOpenBatches = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdAddLine = nullptr;
    QPushButton* cmdRemoveLine = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdApprove = nullptr;
    QPushButton* cmdPost = nullptr;
};
