/*
 * Registers the form and passes its base the design that the base holds by reference.
 */
#include "frmTradeSalesRegister.h"
#include "reports/mdlTradeSalesRegister.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmTradeSalesRegister);
}

frmTradeSalesRegister::frmTradeSalesRegister(QWidget* parent)
    : frmTicketReportForm(mdlTradeSalesRegister::Design(), parent)
{
}
