/*
 * Registers the form and hands its report design to frmTicketReportForm.
 */
#include "frmADMReport.h"
#include "reports/mdlADMReport.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmADMReport);
}

frmADMReport::frmADMReport(QWidget* parent) : frmTicketReportForm(mdlADMReport::Design(), parent) {}
