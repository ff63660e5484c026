/*
 * Hands frmPartyStatement the names, captions and keys of its customer variant and registers the
 * form; the window's controls and data come from the base class.
 */
#include "frmCustomerStatement.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmCustomerStatement);
}

// These designated initialisers must stay in the order in which the base's struct declares its
// members, because C++ rejects another order.
frmCustomerStatement::frmCustomerStatement(QWidget* parent)
    : frmPartyStatement({.kind = mdlPartyStatement::Kind::Customer,
                         .formName = QStringLiteral("frmCustomerStatement"),
                         .caption = QStringLiteral("Customer Statement"),
                         .title = QStringLiteral("CUSTOMER STATEMENT"),
                         .subtitle = QStringLiteral("Statement of account - invoices, receipts, credit notes"),
                         .partyLabelName = "lblCustLbl",
                         .partyLabel = QStringLiteral("Customer:"),
                         .partyBoxName = "txtCustomer",
                         .pickButtonName = "cmdPickCustomer",
                         .viewKey = QStringLiteral("SALESINVOICE_VIEW"),
                         .helpTopic = QStringLiteral("SALES_CUSTOMER_STATEMENT")},
                        parent)
{
}
