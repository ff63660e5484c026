#pragma once
// STOCK LEVELS: the tenant's products with their stock (one branch or all), the
// reservations, the rows at or below their reorder level in red, and the stock value;
// from here a product's stock is moved in, out, adjusted, transferred or its ledger read.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmStock : public GuardedForm {
    Q_OBJECT
public:
    explicit frmStock(QWidget* parent = nullptr);

    void LoadStock();

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildFooter(QWidget* parent);
    int SelectedProduct() const; // 0 after "Select a product first"
    void OpenAdjust(const QString& mode);
    void Transfer();
    void OpenLedger();
    bool OnKey(QKeyEvent* event);

    QLineEdit* txtSearch = nullptr;
    QComboBox* cboBranch = nullptr;
    QCheckBox* chkLowStock = nullptr;
    QTreeView* lvStock = nullptr;
    QLabel* lblTotalProducts = nullptr;
    QLabel* lblTotalValue = nullptr;
    QLabel* lblLowStockCount = nullptr;
};
