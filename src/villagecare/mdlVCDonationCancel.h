#pragma once
// A donation's receipt cancelled from the receipt list takes the gift off its campaign (every
// page that counts the campaign's donations leaves out a cancelled one) and off the pledge it
// paid (what the pledge received, its status), in the cancellation's transaction; the question
// names the campaign and the pledge. Registered with receipts as the donations' type.
#include <QString>

namespace mdlVCDonationCancel {

// What the cancellation undoes, naming the campaign and the pledge; empty for a receipt of no donation.
QString WhatItUndoes(int receiptId);
// Cancels the receipt's donation and takes it off its pledge, inside the caller's transaction.
// False with `error`.
bool UndoDonation(int receiptId, QString* error);

} // namespace mdlVCDonationCancel
