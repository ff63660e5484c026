#pragma once
// A loan's receipt or payment cancelled from its list: a repayment's document reopens its loan
// (the repayment comes off what was paid, a closed loan is open again) in the cancellation's
// transaction, and the question names the loan. The document that moved a loan's own money (its
// issue), or a repayment of a loan written off since, is refused: a cancellation would leave the
// loan standing without its money. Registered with receipts as the loans' type of both kinds.
#include "receipts/mdlMoneyDoc.h"
#include <QString>

namespace mdlVCLoanCancel {

// Why the document cannot be cancelled; empty when it can.
QString CancelRefusal(mdlMoneyDoc::Kind kind, int documentId);
// What the cancellation undoes, naming the loan the repayment reopens; empty for a document of
// no repayment.
QString WhatItUndoes(mdlMoneyDoc::Kind kind, int documentId);
// Takes the document's repayment off its loan, inside the caller's transaction. False with `error`.
bool UndoRepayment(mdlMoneyDoc::Kind kind, int documentId, QString* error);

} // namespace mdlVCLoanCancel
