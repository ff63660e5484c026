/*
 * Registers the form and passes the commission report's design on to its base class.
 */
#include "frmCommissionReport.h"
#include "reports/mdlCommissionReport.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmCommissionReport);
}

frmCommissionReport::frmCommissionReport(QWidget* parent) : frmTicketReportForm(mdlCommissionReport::Design(), parent) {}
