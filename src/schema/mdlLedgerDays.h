#pragma once
// Stored ledger rows given their business day (LedgerDate) where it is known exactly.
namespace mdlLedgerDays {

// Rows without a business day take the day of their EntryDate, which their writers filled
// with the document's date: no figure moves. Writes nothing when no row needs it.
void DateUndatedRows();

// Rows without a business day take the day of their EntryDate, which their writers filled
// with the document's date: no figure moves. A ticket settlement's rows take the day the
// money was taken (the settlement's stored date) instead of the invoice's, unless that
// would move them into or out of a locked period. Runs again harmlessly.
void DateRowsByTheirDocuments();

} // namespace mdlLedgerDays
