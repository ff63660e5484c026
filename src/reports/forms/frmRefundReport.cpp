/*
 * Opens the shared ticket report form with the refund design and registers it.
 */
#include "frmRefundReport.h"
#include "reports/mdlRefundReport.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmRefundReport);
}

frmRefundReport::frmRefundReport(QWidget* parent) : frmTicketReportForm(mdlRefundReport::Design(), parent) {}
