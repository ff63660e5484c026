#pragma once
// Stock Adjustment: one manual movement of one product at the login branch, a receipt
// at a typed cost, an issue (of the batch chosen, an expired one first for "Expired"), or a
// signed adjustment by reason. The stock levels screen
// sets the mode and product with LoadMode before showing it; opened from the menu the user
// chooses stock in or stock out (a write-off) first, and nothing is recorded until she has.
#include <QDialog>
#include "inventory/mdlStockAdjustEntry.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmStockAdjust : public QDialog {
    Q_OBJECT
public:
    explicit frmStockAdjust(QWidget* parent = nullptr);

    Q_INVOKABLE void LoadMode(const QString& mode, int productID);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyMode();
    void ApplyDirection();
    void ShowProduct();
    void FillBatches();
    void SelectProduct();
    void Ok();

    QString mMode;
    bool mModeSet = false;
    bool mLoaded = false;
    bool mGeneric = false; // opened from the menu: the direction is chosen on the screen
    int mProductID = 0;
    mdlStockAdjustEntry::Mode mEntryMode = mdlStockAdjustEntry::Mode::In;
    QLabel* lblMode = nullptr;
    QLabel* lblProductSelected = nullptr;
    QLabel* lblCurrentStock = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QComboBox* cboDirection = nullptr;
    QLabel* lblHdrDirection = nullptr;
    QComboBox* cboReason = nullptr;
    QLabel* lblHdrBatch = nullptr;
    QComboBox* cboBatch = nullptr;
    QLineEdit* txtNarration = nullptr;
};
