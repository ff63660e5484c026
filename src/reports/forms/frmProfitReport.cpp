/*
 * Registers the form and hands the design from mdlProfitReport to frmTicketReportForm.
 */
#include "frmProfitReport.h"
#include "reports/mdlProfitReport.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmProfitReport);
}

frmProfitReport::frmProfitReport(QWidget* parent) : frmTicketReportForm(mdlProfitReport::Design(), parent) {}
