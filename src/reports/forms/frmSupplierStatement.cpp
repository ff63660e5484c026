/*
 * Configures the shared party statement for suppliers and registers the form; the names, texts,
 * view permission and help topic given here are all that sets this window apart.
 */
#include "frmSupplierStatement.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmSupplierStatement);
}

// Designated initializers must follow the order in which the base's settings struct declares its
// fields, or the call does not compile.
frmSupplierStatement::frmSupplierStatement(QWidget* parent)
    : frmPartyStatement({.kind = mdlPartyStatement::Kind::Supplier,
                         .formName = QStringLiteral("frmSupplierStatement"),
                         .caption = QStringLiteral("Supplier Statement"),
                         .title = QStringLiteral("SUPPLIER STATEMENT"),
                         .subtitle = QStringLiteral("Statement of account - purchase invoices, payments, returns"),
                         .partyLabelName = "lblSuppLbl",
                         .partyLabel = QStringLiteral("Supplier:"),
                         .partyBoxName = "txtSupplier",
                         .pickButtonName = "cmdPickSupplier",
                         .viewKey = QStringLiteral("SUPPLIERINVOICE_VIEW"),
                         .helpTopic = QStringLiteral("SUPPLIER_STATEMENT")},
                        parent)
{
}
