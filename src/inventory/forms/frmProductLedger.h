#pragma once
// PRODUCT LEDGER: one product's stock movements between two dates, every branch
// together, with the balance before the range, a running balance and the totals. The
// stock levels screen hands it a product through the form state "ProductID".
#include "widgets/GuardedForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeView;

class frmProductLedger : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProductLedger(QWidget* parent = nullptr);

    void LoadProductLedger();

private:
    QWidget* BuildFilter(QWidget* parent);
    void PickProduct();
    // The product whose code or barcode was typed into the product box.
    void FindTypedProduct();
    void ShowProduct(int productID, const QString& code, const QString& name);
    bool OnKey(QKeyEvent* event);

    int mProductID = 0;
    QString mProductText;
    QLineEdit* txtProduct = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QTreeView* lvLedger = nullptr;
    QLabel* lblSummary = nullptr;
};
