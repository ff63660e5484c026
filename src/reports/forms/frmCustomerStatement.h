#pragma once
// Workspace form: a customer's statement of account from its tax invoices, receipts and
// credit notes, with the balance the customer owes.
#include "frmPartyStatement.h"

class frmCustomerStatement : public frmPartyStatement {
    Q_OBJECT
public:
    explicit frmCustomerStatement(QWidget* parent = nullptr);
};
