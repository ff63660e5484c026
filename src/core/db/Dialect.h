#pragma once
// The few places where SQLite and PostgreSQL speak differently.
#include "TableDef.h"
#include "mdlDB.h"

namespace db::dialect {

QString ColumnSql(const Column& column, Backend backend, bool forAlter);
QString CreateTableSql(const TableDef& table, Backend backend);
QString CreateIndexSql(const QString& table, const Index& index, Backend backend);

QString TableExistsSql(Backend backend);   // one parameter: the table name
QString IndexExistsSql(Backend backend);   // one parameter: the index name
QString ColumnListSql(const QString& table, Backend backend); // rows with the column name first

} // namespace db::dialect
