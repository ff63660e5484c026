#pragma once
// Item Offers: per-line discounts by product, category, supplier or all products, with
// minimum quantity and line total, a priority and an optional validity window.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlItemOfferAdmin.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmItemOffers : public SalesRuleEditor<mdlItemOfferAdmin::Offer> {
    Q_OBJECT
public:
    explicit frmItemOffers(QWidget* parent = nullptr);

protected:
    std::optional<mdlItemOfferAdmin::Offer> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlItemOfferAdmin::Offer& record) override;

private:
    void PickScope();
    void ShowScopeHint();

    QLineEdit* txtName = nullptr;
    QLineEdit* txtMinQty = nullptr;
    QLineEdit* txtScopeValue = nullptr;
    QLabel* lblScopeHint = nullptr;
    QLineEdit* txtMinLineTotal = nullptr;
    QComboBox* cboDiscType = nullptr;
    QLineEdit* txtDiscValue = nullptr;
    QComboBox* cboScopeType = nullptr;
    QLineEdit* txtPriority = nullptr;
    ValidityBoxes m_validity;
};
