#pragma once
// The printed X and Z reports: the stored report row with the figures of the transactions
// and cash movements it covers (its shift's, else its terminal's between its start and end).
#include "print/mdlSalesPrintData.h"

namespace mdlPOSReportPrint {

// Empty when the report is not the tenant's or a read failed.
mdlPrintEngine::PrintData BuildShiftReportPrintData(int reportId);

} // namespace mdlPOSReportPrint
