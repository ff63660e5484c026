/*
 * Takes a snapshot of the database's table, column and index names and reports how two snapshots
 * differ. ReadLayout asks the catalogue of the connected engine, and DescribeChanges works by set
 * difference alone, without touching the database. A caller therefore reads one layout before its
 * changes and another after them. A renamed object shows as one dropped and one made, except a
 * column, whose new name alone is reported.
 */
#include "mdlSchemaLayout.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlSchemaLayout {

namespace {

// Collects the first column of each row; a query that fails gives an empty set, just like one that
// finds nothing.
QSet<QString> Names(const QString& sql)
{
    QSet<QString> names;
    auto rs = gConn.Query(sql);
    for (; rs && !rs->Eof(); rs->MoveNext())
        names.insert(rs->Value(0).toString().toLower());
    return names;
}

void Describe(QStringList* lines, const QString& what, const QSet<QString>& names, bool withNames)
{
    if (names.isEmpty())
        return;
    QStringList sorted(names.cbegin(), names.cend());
    // A QSet has no stable order; sorting makes the same change read the same each time.
    std::sort(sorted.begin(), sorted.end());
    lines->append(withNames ? QStringLiteral("%1 %2: %3").arg(what).arg(sorted.size()).arg(sorted.join(QStringLiteral(", ")))
                            : QStringLiteral("%1 %2").arg(what).arg(sorted.size()));
}

} // namespace

Layout ReadLayout()
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return {Names(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                                     "AND table_type = 'BASE TABLE'")),
                Names(QStringLiteral("SELECT table_name || '.' || column_name FROM information_schema.columns "
                                     "WHERE table_schema = current_schema()")),
                Names(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"))};
    // SQLite's own sqlite_ objects, among them the automatic indexes behind unique constraints,
    // are left out.
    return {Names(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")),
            Names(QStringLiteral("SELECT m.name || '.' || p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                 "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'")),
            Names(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'"))};
}

QStringList DescribeChanges(const Layout& before, const Layout& after, bool withNames)
{
    QStringList lines;
    const QSet<QString> madeTables = after.tables - before.tables;
    QSet<QString> addedColumns;
    // Columns of a new table are covered by its own line: if tbl_a is new, "tbl_a.id" is skipped,
    // while "tbl_b.note" in an older tbl_b is listed.
    for (const QString& column : after.columns - before.columns)
        if (!madeTables.contains(column.section(QLatin1Char('.'), 0, 0)))
            addedColumns.insert(column);
    Describe(&lines, QStringLiteral("made table(s)"), madeTables, withNames);
    Describe(&lines, QStringLiteral("added column(s)"), addedColumns, withNames);
    Describe(&lines, QStringLiteral("made index(es)"), after.indexes - before.indexes, withNames);
    Describe(&lines, QStringLiteral("dropped index(es)"), before.indexes - after.indexes, withNames);
    Describe(&lines, QStringLiteral("dropped table(s)"), before.tables - after.tables, withNames);
    return lines;
}

} // namespace mdlSchemaLayout
