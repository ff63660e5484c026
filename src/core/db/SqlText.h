#pragma once
// Small text operations on SQL statements and the values sent with them.
#include <QString>
#include <QVariantList>

namespace db {

// The statement with each `?` outside literals, quoted names and comments numbered
// `$1`, `$2`, ... as PostgreSQL expects; `count` receives how many there were.
QString NumberPlaceholders(const QString& sql, int* count);

// "?, ?, ?": one mark for each of `count` values, as an IN list takes them.
QString ValueMarks(qsizetype count);

// Why one of `values` cannot be stored on every backend (a NUL character, a lone
// surrogate that has no UTF-8 form, an amount beyond what money holds); empty when all can.
QString RefusedValue(const QVariantList& values);

} // namespace db
