#pragma once
// The names of the database's tables, columns and indexes, read from the engine's own
// catalogue, so an upgrade can say what it made and dropped.
#include <QSet>
#include <QString>
#include <QStringList>

namespace mdlSchemaLayout {

struct Layout {
    QSet<QString> tables;
    QSet<QString> columns; // "table.column"
    QSet<QString> indexes;
};

// Names in lower case, as the two engines keep them differently.
Layout ReadLayout();

// One line for each kind of change from `before` to `after` ("made 3 table(s): ..."); names
// are listed only when `withNames` (a new database's hundreds are only counted).
QStringList DescribeChanges(const Layout& before, const Layout& after, bool withNames);

} // namespace mdlSchemaLayout
