#pragma once
// A qurban share's receipt cancelled from the receipt list takes what it paid off the share (its
// paid amount, balance and status as the share list shows them) in the cancellation's
// transaction, and the question names the share and its animal. The receipt list names the
// share's family (else its party). Registered with receipts as the shares' type.
#include <QString>

namespace mdlVCShareCancel {

// What the cancellation undoes, naming the share and what it owes after; empty for a receipt of no share.
QString WhatItUndoes(int receiptId);
// Takes the receipt's amount off its share, inside the caller's transaction. False with `error`.
bool UndoSharePayment(int receiptId, QString* error);

} // namespace mdlVCShareCancel
