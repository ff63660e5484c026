#pragma once
// A goods receipt note's value: its accepted lines at the prices of its order's lines. Kept on
// the note (AcceptedValue) by the database, in the statement that writes its lines, whoever
// writes them (mdlOlderWriterRows), so the aging reads it with the note instead of pricing
// every line again. Not the note's total.
#include "core/db/TableDef.h"
#include <QString>

namespace mdlReceiptValue {

// The note's kept value.
db::Column Column();

// The value worked out from the lines, as an expression over the note aliased `grn`
// (a note without lines is worth 0, a line without its order line adds 0).
QString ValueSql(const QString& grn);

// Every note among `notes` (a condition over tbl_GoodsReceiptNote) whose kept value its lines
// do not give takes theirs. Runs again harmlessly; true also where the column is not there yet.
bool KeepAll(const QString& notes);

} // namespace mdlReceiptValue
