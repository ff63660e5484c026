#pragma once
// Stock Take: a count cycle of the login branch created, loaded from the stock, counted
// line by line and approved, which writes the variances to stock. The open cycles of every
// branch are listed to reopen (double-click, or the take's number and Enter).
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeView;

class frmStockTake : public GuardedForm {
    Q_OBJECT
public:
    explicit frmStockTake(QWidget* parent = nullptr);

private:
    QWidget* BuildCycle(QWidget* parent);
    QWidget* BuildCount(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void NewCycle();
    void SaveCycle();
    void LoadStock();
    void RefillLines();
    void PickLine();
    void ApplyLine();
    void Approve();
    void RefillCycles();
    void OpenCycle(int stockTakeID, const QString& number);
    int SelectedWarehouse() const;

    int mStockTakeID = 0;
    QLineEdit* txtTakeNo = nullptr;
    QDateEdit* dtpTakeDate = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtNotes = nullptr;
    QTreeView* lvLines = nullptr;
    QTreeView* lvCycles = nullptr;
    QLineEdit* txtPhysQty = nullptr;
};
