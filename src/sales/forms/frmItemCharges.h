#pragma once
// Item Charges: per-line add-on charges (bag, packaging, service fees) by product,
// category or all products, fixed per unit or a percentage of the line.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlItemChargeAdmin.h"
#include "widgets/ValidityBoxes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmItemCharges : public SalesRuleEditor<mdlItemChargeAdmin::Charge> {
    Q_OBJECT
public:
    explicit frmItemCharges(QWidget* parent = nullptr);

protected:
    std::optional<mdlItemChargeAdmin::Charge> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlItemChargeAdmin::Charge& record) override;

private:
    void PickScope();

    QLineEdit* txtName = nullptr;
    QComboBox* cboScopeType = nullptr;
    QLineEdit* txtScopeValue = nullptr;
    QComboBox* cboChargeType = nullptr;
    QLineEdit* txtChargeValue = nullptr;
    QComboBox* cboAppliesTo = nullptr;
    QLineEdit* txtPriority = nullptr;
    ValidityBoxes m_validity;
    QCheckBox* chkExemptWholesale = nullptr;
};
