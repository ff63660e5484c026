#pragma once
// Invoice Discount Rules: a discount on a whole invoice once its quantity, number of lines
// and total reach the minimums, by channel, priority and an optional validity window.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlInvoiceDiscountAdmin.h"

class QComboBox;
class QLineEdit;

class frmInvoiceDiscountRules : public SalesRuleEditor<mdlInvoiceDiscountAdmin::DiscountRule> {
    Q_OBJECT
public:
    explicit frmInvoiceDiscountRules(QWidget* parent = nullptr);

protected:
    std::optional<mdlInvoiceDiscountAdmin::DiscountRule> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlInvoiceDiscountAdmin::DiscountRule& record) override;

private:
    QLineEdit* txtName = nullptr;
    QLineEdit* txtMinQty = nullptr;
    QLineEdit* txtMinItems = nullptr;
    QLineEdit* txtMinTotal = nullptr;
    QComboBox* cboDiscType = nullptr;
    QLineEdit* txtDiscValue = nullptr;
    QComboBox* cboApplies = nullptr;
    QLineEdit* txtPriority = nullptr;
    ValidityBoxes m_validity;
};
