#pragma once
// Stored ledger rows given their business day (LedgerDate) where it is known exactly.
#include <QString>

namespace mdlLedgerDays {

// Rows among `rows` (a condition over tbl_Ledger) without a business day take the day of their
// EntryDate, which their writers filled with the document's date: no figure moves. Writes
// nothing when no row needs it.
void DateUndatedRows(const QString& rows);

// Rows without a business day take the day of their EntryDate, which their writers filled
// with the document's date: no figure moves. A ticket settlement's rows take the day the
// money was taken (the settlement's stored date) instead of the invoice's, unless that
// would move them into or out of a locked period. Runs again harmlessly.
void DateRowsByTheirDocuments();

} // namespace mdlLedgerDays
