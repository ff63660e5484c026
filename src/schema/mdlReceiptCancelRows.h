#pragma once
// A receipt or payment is cancelled with what it made from this release on: a loan repayment, a
// receipt's donation or qurban share payment is taken back in the cancellation, and a document
// whose cheque came back, or that moved a loan's own money, is not cancelled at all. A desk of an earlier release only marks the
// document cancelled, leaving the loan paid, the donation counted and the share paid (or the
// cheque's return standing against money no longer received). The database refuses such a
// cancellation, naming the release it needs; today's desk has taken the area's part back before
// it marks the document, so it passes. Documents cancelled before stay as they were.
#include <QString>

namespace mdlReceiptCancelRows {

// The refusal the older desk is shown.
QString CancelRefusal();

// The refusing triggers, where missing.
void EnsureTriggers();

} // namespace mdlReceiptCancelRows
