#pragma once
// The placeholder values of one stored document, for its print template. A builder
// never shows a message and always answers: an empty PrintData when the document is
// not the current tenant's or a read failed. Its keys are those of mdlPrintKeys.
#include "print/mdlPrintEngine.h"
#include "core/db/Currency.h"
#include <QDate>

namespace mdlDocumentData {

using mdlPrintEngine::PrintData;

// A receipt or payment with its party, the party's ledger balance, its payment lines
// and its amount in words.
PrintData BuildReceiptPrintData(int receiptId);
PrintData BuildPaymentPrintData(int paymentId);
// The voucher arrives with the voucher print data; until then its answer is empty.
PrintData BuildVoucherPrintData(int voucherId);

// Debits less credits of the account's ledger rows of the current tenant up to and
// including the whole as-at day, every branch; 0 when there are none or the read failed
// (a failed read shows its message).
Currency GetAccountBalanceAsOf(int accountHeadId, const QDate& asOf);

} // namespace mdlDocumentData
