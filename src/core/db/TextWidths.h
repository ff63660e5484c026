#pragma once
// The declared widths of text columns held by the database itself, on both backends, so
// no writer can store a text wider than its column: SQLite ignores VARCHAR(n) and the
// PostgreSQL columns are CITEXT. A text too wide is refused with "<column> is longer than
// <n> characters", the statement and its transaction fail, and nothing is written.
#include "TableDef.h"

namespace db {

// SQLite: a BEFORE INSERT and a BEFORE UPDATE trigger over every VARCHAR(n) column the
// table has (whichever layout added it), made anew when its columns changed; an update
// that leaves an older over-wide text as it was goes through. PostgreSQL: a CHECK
// constraint named by the refusal for each text column of `table`, NOT VALID, so rows
// already stored are not read. True when every statement succeeded.
bool EnforceTextWidths(const TableDef& table);

} // namespace db
