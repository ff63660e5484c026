#pragma once
// Commission Rules: the tenant's scoped commission rules (salesman, product, category,
// thresholds, rate and priority) from which a posted invoice's commission is found.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlCommissionRuleAdmin.h"

class QComboBox;
class QLineEdit;

class frmCommissionRules : public SalesRuleEditor<mdlCommissionRuleAdmin::Rule> {
    Q_OBJECT
public:
    explicit frmCommissionRules(QWidget* parent = nullptr);

protected:
    std::optional<mdlCommissionRuleAdmin::Rule> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlCommissionRuleAdmin::Rule& record) override;

private:
    void PickSalesman();
    void PickProduct();

    int m_salesmanId = 0;
    int m_productId = 0;
    QLineEdit* txtRuleName = nullptr;
    QComboBox* cboScopeType = nullptr;
    QLineEdit* txtSalesman = nullptr;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLineEdit* txtMinQty = nullptr;
    QLineEdit* txtMinAmount = nullptr;
    QLineEdit* txtPercent = nullptr;
    QLineEdit* txtPriority = nullptr;
};
