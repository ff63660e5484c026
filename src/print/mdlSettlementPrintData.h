#pragma once
// The printed receipt of what a customer has settled on a ticket invoice. Its number is made for the page only: "RCT/" + invoice id + "/" + the latest settlement day.
#include "print/mdlDocumentData.h"

namespace mdlSettlementPrintData {

// Document type SETTLEMENT; empty when the record is not the current tenant's.
mdlPrintEngine::PrintData BuildSettlementPrintData(int invoiceId);

} // namespace mdlSettlementPrintData
