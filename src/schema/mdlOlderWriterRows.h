#pragma once
// What a row needs that a writer of an older release leaves out, given by the database
// itself: during a rolling upgrade a workstation not yet upgraded keeps writing, and
// every reader must count its rows at once. A ledger row without its business day takes
// the day of its EntryDate, one without a party the party whose head it is posted to; a
// goods receipt note keeps the value of its accepted lines whoever writes them, and a ticket
// number typed with blanks or dashes is kept as compared.
namespace mdlOlderWriterRows {

// The triggers, then stored rows an older writer left without those values brought to them:
// every row of a table whose trigger was missing, else only the rows written since the last
// clean run (by the table's key), so a routine start reads no whole table. Runs at every
// start; runs again harmlessly.
void CompleteStoredRows();

} // namespace mdlOlderWriterRows
