#pragma once
// Shared pieces of the feature schema steps: indexes on tables another step owns, each made
// only where its table exists. A column is declared with its table, never here.
#include "core/db/TableDef.h"
#include <utility>

namespace LaterSchema {

db::Index PlainIndex(const QString& name, const QStringList& columns);
// An index whose `include` columns ride along (as trailing keys on SQLite, which has no
// covering columns), so a list filtered and shown from them never reads the table.
db::Index CoveringIndex(const QString& name, const QStringList& columns, const QStringList& include);

// The tables, then the indexes whose table exists; each statement on its own.
// True when every statement succeeded.
bool Ensure(const QList<db::TableDef>& tables, const QList<std::pair<const char*, db::Index>>& indexes);

} // namespace LaterSchema
