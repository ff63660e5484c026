#pragma once
// BARCODE MANAGEMENT: every barcode of the tenant across its products, searched as one
// types; a barcode is added to a picked product by typing, scanning or generating its
// value, edited after a double-click, and marked inactive with Del on the list.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeView;

class frmBarcode : public GuardedForm {
    Q_OBJECT
public:
    explicit frmBarcode(QWidget* parent = nullptr);

private:
    QWidget* BuildEdit();
    void LoadBarcodeList();
    void EditRow();
    void PickProduct();
    void Generate();
    void Save();
    void Clear();
    void MarkInactive();
    bool OnKey(QKeyEvent* event);

    int mEditID = 0;
    int mSelectedProductID = 0;
    QLineEdit* txtSearch = nullptr;
    QTreeView* lvBarcodes = nullptr;
    QLineEdit* txtProductDisplay = nullptr;
    QLineEdit* txtBarcodeValue = nullptr;
    QComboBox* cboBarcodeType = nullptr;
    QCheckBox* chkActive = nullptr;
    QWidget* cmdPickProduct = nullptr;
};
