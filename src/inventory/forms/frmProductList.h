#pragma once
// PRODUCT LIST: the tenant's products found by a text, a category and the active state;
// opens the product master for a new or the chosen product, and the product
// information view. It only reads.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmProductList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProductList(QWidget* parent = nullptr);

private:
    void LoadCategoryFilter();
    void LoadProducts();
    void NewProduct();
    void EditProduct();
    void ShowProductInfo();
    bool OnKey(QKeyEvent* event);

    QLineEdit* txtSearch = nullptr;
    QComboBox* cboCategoryFilter = nullptr;
    QCheckBox* chkActiveOnly = nullptr;
    QTreeView* lvProducts = nullptr;
    QLabel* lblCount = nullptr;
};
