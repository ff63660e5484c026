#pragma once
// The printed credit note voucher: its amount, what is used and left, the invoice it was issued against,
// and a sales note's lines with the tax it takes back.
#include "print/mdlDocumentData.h"

namespace mdlCreditNotePrintData {

// Document type CREDIT_NOTE; empty when the record is not the current tenant's.
mdlPrintEngine::PrintData BuildCreditNotePrintData(int creditNoteId);

} // namespace mdlCreditNotePrintData
