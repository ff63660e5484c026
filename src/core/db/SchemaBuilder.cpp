/*
 * Brings the tables on gConn up to their TableDef layouts, with most of the SQL text made by
 * dialect for the current backend. EnsureTable reads a table's columns once, then either creates
 * the table or adds the columns it lacks, and goes on to indexes and text widths. After its name
 * check a failed step does not stop the later ones; it only turns the result false.
 */
#include "SchemaBuilder.h"
#include "Dialect.h"
#include "TextWidths.h"
#include <QSet>

namespace db {

namespace {

bool Exists(const QString& sql, const QString& name)
{
    auto rs = gConn.Query(sql, {name});
    // A query that fails reads as "does not exist", the same as one without rows.
    return rs && !rs->Eof();
}

// Upper-cased names of the table's columns; empty when it cannot be read.
QSet<QString> ColumnsOf(const QString& table)
{
    QSet<QString> names;
    if (!IsSafeIdentifier(table))
        return names;
    auto rs = gConn.Query(dialect::ColumnListSql(table, gConn.GetBackend()));
    for (; rs && !rs->Eof(); rs->MoveNext())
        names.insert(rs->Value(0).toString().toUpper());
    return names;
}

// Rows already there keep NULL in an added nullable column; the default is for
// rows inserted afterwards, and readers supply it for the old ones.
bool AddColumn(const QString& table, const Column& c)
{
    // The table name goes into the SQL as text and is not checked here, so a caller must have
    // passed it through IsSafeIdentifier.
    if (!IsSafeIdentifier(c.name)
        || !gConn.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                              .arg(table, dialect::ColumnSql(c, gConn.GetBackend(), true))))
        return false;
    if (c.defaultValue.isEmpty() || c.notNull)
        return true;
    // Adding a column with a default fills the existing rows with it, so they are set back to
    // NULL. Without a WHERE this is right only for a column added just now, before anything is
    // stored in it.
    return gConn.Execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, c.name));
}

} // namespace

bool TableExists(const QString& table)
{
    return Exists(dialect::TableExistsSql(gConn.GetBackend()), table);
}

bool IndexExists(const QString& index)
{
    return Exists(dialect::IndexExistsSql(gConn.GetBackend()), index);
}

bool ColumnExists(const QString& table, const QString& column)
{
    return ColumnsOf(table).contains(column.toUpper());
}

bool CreateTableIfMissing(const TableDef& table)
{
    if (!IsSafeIdentifier(table.name))
        return false;
    for (const Column& c : table.columns)
        if (!IsSafeIdentifier(c.name))
            return false;
    return gConn.Execute(dialect::CreateTableSql(table, gConn.GetBackend()));
}

bool AddColumnIfMissing(const QString& table, const Column& column)
{
    if (!IsSafeIdentifier(table) || !IsSafeIdentifier(column.name) || !TableExists(table))
        return false;
    if (ColumnExists(table, column.name))
        return true;
    return AddColumn(table, column);
}

bool CreateIndexIfMissing(const QString& table, const Index& index)
{
    const QString sql = dialect::CreateIndexSql(table, index, gConn.GetBackend());
    return !sql.isEmpty() && gConn.Execute(sql);
}

bool EnsureTable(const TableDef& table)
{
    if (!IsSafeIdentifier(table.name))
        return false;
    bool ok = true;
    const QSet<QString> existing = ColumnsOf(table.name);
    // Empty stands for a missing table and for a failed read alike; both go to the create
    // statement, and no single column is added in that run.
    if (existing.isEmpty()) {
        ok = CreateTableIfMissing(table);
    } else {
        for (const Column& c : table.columns) {
            if (existing.contains(c.name.toUpper()))
                continue;
            // The call stands left of && so that it still runs once ok is false.
            ok = AddColumn(table.name, c) && ok;
        }
    }
    for (const Index& index : table.indexes)
        ok = CreateIndexIfMissing(table.name, index) && ok;
    return EnforceTextWidths(table) && ok;
}

bool EnsureTables(const QList<TableDef>& tables)
{
    bool ok = true;
    for (const TableDef& t : tables)
        ok = EnsureTable(t) && ok;
    return ok;
}

bool PrepareSchema()
{
    if (gConn.GetBackend() != Backend::PostgreSQL)
        return true;
    return gConn.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

} // namespace db
