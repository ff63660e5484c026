#pragma once
// A collection receipt cancelled from the receipt list takes back all it did: what it paid
// of each charge (those charges open again) and the advance it kept, with what of that
// advance later charges took. Registered with receipts as the collection's type, so it runs in
// the cancellation's transaction and under the period lock of the receipt's day, and the
// receipt list names the family.
#include <QString>

namespace mdlVCCollectionCancel {

// What the cancellation reopens and takes back, as the cancel question names it; empty for a
// receipt that paid nothing and kept no advance.
QString WhatItUndoes(int receiptId);

// Reopens what the receipt paid and removes its payments and advance, with its audit row,
// inside the caller's transaction. False with `error`.
bool UndoCollection(int receiptId, QString* error);

} // namespace mdlVCCollectionCancel
