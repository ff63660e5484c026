#pragma once
// Commission Setup: one commission rate per salesman, plus default rows for anyone
// without one. Opened by its form name only; no menu row leads to it.
#include "sales/forms/frmSalesRuleScreen.h"
#include "sales/mdlCommissionSetup.h"

class QCheckBox;
class QLineEdit;

class frmCommissionSetup : public SalesRuleEditor<mdlCommissionSetup::Entry> {
    Q_OBJECT
public:
    explicit frmCommissionSetup(QWidget* parent = nullptr);

protected:
    std::optional<mdlCommissionSetup::Entry> ReadEditor(QString* message) const override;
    void ShowEditor(const mdlCommissionSetup::Entry& record) override;

private:
    void PickSalesman();

    int m_salesmanId = 0;
    QCheckBox* chkDefault = nullptr;
    QLineEdit* txtSalesman = nullptr;
    QLineEdit* txtPercent = nullptr;
};
