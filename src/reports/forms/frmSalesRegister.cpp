/*
 * Hands the sales register's design to the shared ticket report window and registers the form.
 */
#include "frmSalesRegister.h"
#include "reports/mdlSalesRegister.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmSalesRegister);
}

frmSalesRegister::frmSalesRegister(QWidget* parent) : frmTicketReportForm(mdlSalesRegister::Design(), parent) {}
