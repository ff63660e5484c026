/*
 * Builds index definitions and creates tables before the indexes that may refer to them.
 */
#include "LaterSchema.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace LaterSchema {

db::Index PlainIndex(const QString& name, const QStringList& columns)
{
    db::Index index;
    index.name = name;
    index.columns = columns;
    return index;
}

db::Index CoveringIndex(const QString& name, const QStringList& columns, const QStringList& include)
{
    db::Index index = PlainIndex(name, columns);
    // Other backends get the extra columns after the keys, so the key order still serves the
    // filter.
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        index.include = include;
    else
        index.columns += include;
    return index;
}

bool Ensure(const QList<db::TableDef>& tables, const QList<std::pair<const char*, db::Index>>& indexes)
{
    bool ok = db::EnsureTables(tables);
    // A missing table is skipped without failing the result. The create call stands before `&&
    // ok`, so it runs even after an earlier failure.
    for (const auto& [table, index] : indexes)
        if (db::TableExists(QString::fromLatin1(table)))
            ok = db::CreateIndexIfMissing(QString::fromLatin1(table), index) && ok;
    return ok;
}

} // namespace LaterSchema
