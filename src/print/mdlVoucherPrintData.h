#pragma once
// The printed journal, income or expense voucher: its header, the branch that made it and
// one row per line with the debit and credit totals. Cancelled vouchers print too.
#include "print/mdlDocumentData.h"

namespace mdlVoucherPrintData {

// Document type VOUCHER; empty when the voucher is not the current tenant's.
mdlPrintEngine::PrintData BuildVoucherPrintData(int voucherId);

} // namespace mdlVoucherPrintData
