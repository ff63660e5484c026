#pragma once
// Product Loyalty Manager: the tenant's active products with whether they earn points
// and their multiplier, set for one product or for every listed one at once.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmProductLoyalty : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProductLoyalty(QWidget* parent = nullptr);

private:
    QWidget* BuildSearch(QWidget* parent);
    QWidget* BuildEditPanel(QWidget* parent);
    void LoadLoyaltyProducts();
    void PickProduct();
    void SaveProduct();
    void BulkApply();

    int mProductID = 0;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cboFilterEarns = nullptr;
    QTreeView* lvProducts = nullptr;
    QLabel* lblSelectedProd = nullptr;
    QCheckBox* chkEarns = nullptr;
    QLineEdit* txtMultiplier = nullptr;
};
