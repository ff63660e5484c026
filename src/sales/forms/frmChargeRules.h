#pragma once
// Charge Rules: whole-document charges (service, transport), fixed or a percentage of the
// subtotal, by channel and minimum subtotal, applied automatically or kept aside.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlChargeRuleAdmin.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmChargeRules : public SalesRuleEditor<mdlChargeRuleAdmin::ChargeRule> {
    Q_OBJECT
public:
    explicit frmChargeRules(QWidget* parent = nullptr);

protected:
    std::optional<mdlChargeRuleAdmin::ChargeRule> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlChargeRuleAdmin::ChargeRule& record) override;

private:
    QLineEdit* txtName = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* txtValue = nullptr;
    QComboBox* cboApplies = nullptr;
    QLineEdit* txtMinTotal = nullptr;
    QCheckBox* chkAuto = nullptr;
};
