#pragma once
// Free Issue Rules: the "buy X get Y free" rules of one product, each with its mode,
// optional validity window and free product (the product itself by default).
#include "inventory/forms/frmProductEditor.h"
#include "pricing/mdlFreeIssueRules.h"
#include "widgets/CheckedDate.h"
#include <memory>

class QComboBox;
class QLineEdit;
class QTreeWidget;

class frmProductFreeIssue : public frmProductEditor {
    Q_OBJECT
public:
    explicit frmProductFreeIssue(QWidget* parent = nullptr);
    ~frmProductFreeIssue() override;

private:
    QWidget* BuildEditor();
    QWidget* BuildButtons();
    void LoadList() override;
    bool HandleKey(QKeyEvent* event) override;
    void SelectRow();
    // The editor's rule; false after "Quantities must be numeric.".
    bool ReadEditor(mdlFreeIssueRules::Rule* rule) const;
    void AddRule();
    void UpdateRule();
    void RemoveRule();
    void PickFreeProduct();
    void SetFreeProduct(int productId, const QString& text);
    int SelectedRuleID() const;

    int m_freeProductId = 0;
    QLineEdit* txtBuyQty = nullptr;
    QLineEdit* txtFreeQty = nullptr;
    QComboBox* cmbMode = nullptr;
    std::unique_ptr<CheckedDate> m_validFrom;
    std::unique_ptr<CheckedDate> m_validTo;
    QLineEdit* txtFreeProduct = nullptr;
    QLineEdit* txtNotes = nullptr;
    QTreeWidget* lvData = nullptr;
};
