#pragma once
// Sales Policy Settings: whether sales invoices and POS sales must name a customer and a
// salesman, and whether salesman and commission go by invoice or by line.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;

class frmSalesPolicySettings : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSalesPolicySettings(QWidget* parent = nullptr);

private:
    bool HandleKey(QKeyEvent* event);
    void LoadPolicy();
    void SavePolicy();

    QCheckBox* chkCustomerMandatory = nullptr;
    QCheckBox* chkSalesmanMandatory = nullptr;
    QCheckBox* chkPOSCustomerMandatory = nullptr;
    QCheckBox* chkPOSSalesmanMandatory = nullptr;
    QComboBox* cboSalesmanScope = nullptr;
    QComboBox* cboCommScope = nullptr;
};
