#pragma once
// Workspace form: a supplier's statement of account from its supplier invoices, payments
// and purchase returns, with the balance the business owes.
#include "frmPartyStatement.h"

class frmSupplierStatement : public frmPartyStatement {
    Q_OBJECT
public:
    explicit frmSupplierStatement(QWidget* parent = nullptr);
};
