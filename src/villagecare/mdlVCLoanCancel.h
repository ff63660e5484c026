#pragma once
// A loan's receipt cancelled from the receipt list: a repayment's receipt reopens its loan (the
// repayment comes off what was paid, a closed loan is open again) in the cancellation's
// transaction, and the question names the loan. The receipt that took a loan from a family
// into the books, or a repayment of a loan written off since, is refused: a cancellation
// would leave the loan standing without its money. Registered with receipts as the loans' type.
#include <QString>

namespace mdlVCLoanCancel {

// Why the receipt cannot be cancelled; empty when it can.
QString CancelRefusal(int receiptId);
// The question naming the loan the receipt's repayment reopens; empty for a receipt of no repayment.
QString CancelQuestion(int receiptId);
// Takes the receipt's repayment off its loan, inside the caller's transaction. False with `error`.
bool UndoRepayment(int receiptId, QString* error);

} // namespace mdlVCLoanCancel
