#pragma once
// Opening Stock: one product's opening stock set branch by branch. Opened by its
// registered name with mProductID and mProductName set.
#include "frmProductEditor.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeView;

class frmOpeningStock : public frmProductEditor {
    Q_OBJECT
public:
    explicit frmOpeningStock(QWidget* parent = nullptr);

protected:
    void LoadList() override;
    bool HandleKey(QKeyEvent* event) override;

private:
    void ChooseBranch(bool fillBoxes);
    void Apply();

    int mBranchID = 0;
    QTreeView* lvBranches = nullptr;
    QLabel* lblBranch = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtCost = nullptr;
    QDateEdit* dtOpening = nullptr;
    QLineEdit* txtBatch = nullptr;
    QLineEdit* txtExpiry = nullptr;
};
