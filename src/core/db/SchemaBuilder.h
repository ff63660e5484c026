#pragma once
// Idempotent schema steps over the declarative layout, one statement at a time. The start-up
// upgrade runs them in its one transaction and judges them by the statements that failed.
#include "TableDef.h"

namespace db {

bool TableExists(const QString& table);
bool ColumnExists(const QString& table, const QString& column);
bool IndexExists(const QString& index);

// Each returns true when the object exists afterwards.
bool CreateTableIfMissing(const TableDef& table);
bool AddColumnIfMissing(const QString& table, const Column& column);
bool CreateIndexIfMissing(const QString& table, const Index& index);

// Creates the table when missing, adds every missing column, then the indexes and the
// text widths (TextWidths.h).
// Returns true when every statement succeeded.
bool EnsureTable(const TableDef& table);
bool EnsureTables(const QList<TableDef>& tables);

} // namespace db

namespace db {
// What the database needs before any table: case-insensitive text on PostgreSQL.
bool PrepareSchema();
}
