#pragma once
// The printed X and Z reports: the stored report row with the figures of the transactions
// and cash movements it covers (its shift's, else its terminal's between its start and end);
// and the till's slip of a sale or refund.
#include "print/mdlSalesPrintData.h"

namespace mdlPOSReportPrint {

// Empty when the report is not the tenant's or a read failed.
mdlPrintEngine::PrintData BuildShiftReportPrintData(int reportId);

// The slip of a sale or refund, for a user allowed POSRECEIPT_PRINT; `change` is what was
// handed back of the cash tendered (0 for a refund or a reprint).
void PrintSlip(int transactionID, const Currency& change = {});

} // namespace mdlPOSReportPrint
