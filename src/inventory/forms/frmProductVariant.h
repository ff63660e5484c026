#pragma once
// Product Variants: the variants of one product (code, name, size, colour, other, barcode)
// with optional price and cost overrides.
#include "frmProductEditor.h"
#include "inventory/mdlProductVariantEditor.h"

class QLineEdit;
class QTreeWidget;

class frmProductVariant : public frmProductEditor {
    Q_OBJECT
public:
    explicit frmProductVariant(QWidget* parent = nullptr);

private:
    QWidget* BuildEditor();
    void LoadList() override;
    bool HandleKey(QKeyEvent* event) override;
    void ProductChanged() override;
    void LoadRow();
    void SaveVariant();
    void ClearEditor();
    void RemoveSelected();

    int mEditID = 0;
    QList<mdlProductVariantEditor::Variant> m_variants; // as listed, stored values
    QTreeWidget* lvVariants = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtColor = nullptr;
    QLineEdit* txtOther = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QLineEdit* txtPriceOverride = nullptr;
    QLineEdit* txtCostOverride = nullptr;
};
