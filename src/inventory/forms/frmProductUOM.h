#pragma once
// Product UOMs: the units of measure of one product, each with its factor to the base
// unit, the base / purchase / sale flags and a packing barcode.
#include "frmProductEditor.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

class frmProductUOM : public frmProductEditor {
    Q_OBJECT
public:
    explicit frmProductUOM(QWidget* parent = nullptr);

private:
    QWidget* BuildEditor();
    void LoadList() override;
    bool HandleKey(QKeyEvent* event) override;
    void LoadRow();
    void SaveUnit();
    void ClearEditor();
    void RemoveSelectedUOM();

    QTreeWidget* lvUOMs = nullptr;
    QLineEdit* txtUOMCode = nullptr;
    QLineEdit* txtUOMName = nullptr;
    QLineEdit* txtFactor = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QCheckBox* chkBase = nullptr;
    QCheckBox* chkPurchaseDefault = nullptr;
    QCheckBox* chkSaleDefault = nullptr;
};
