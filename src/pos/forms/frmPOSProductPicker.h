#pragma once
// Finds a product for the cart by part of its code or name, optionally in one category.
// frmPOSProductPicker_Show runs one pick from a fresh dialog.
#include "frmPOSDialog.h"
#include "core/db/Currency.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmPOSProductPicker : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSProductPicker(QWidget* parent = nullptr);

    int SelectedProductID = 0;
    QString SelectedCode;
    QString SelectedName;
    Currency SelectedPrice;
    double SelectedTax = 0;
    bool PickAccepted = false;

private:
    void Search();
    void AddToCart();
    bool MoveSelection(int step);

    QString m_lastSearch;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cboCategory = nullptr;
    QTreeWidget* lvProducts = nullptr;
    QLabel* lblCount = nullptr;
};

// The picked ProductID with its code, name, price and tax rate; 0 when cancelled, the
// given-back values then untouched.
int frmPOSProductPicker_Show(QString* outCode, QString* outName, Currency* outPrice, double* outTax,
                             QWidget* owner = nullptr);
