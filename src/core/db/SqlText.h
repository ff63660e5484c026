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
// "(?, ?), (?, ?)": `rows` rows of `perRow` marks, as a multi-row VALUES takes them.
QString ValueRows(qsizetype rows, qsizetype perRow);
// `statement` with its %1 as ValueRows(rows, perRow), built once per statement text, rows and
// marks on each thread: a statement run for every stock movement is then found again by its kept
// text, not built and hashed anew.
QString WithValueRows(const QString& statement, qsizetype rows, qsizetype perRow);

// Why one of `values` cannot be stored on every backend (a NUL character, a lone
// surrogate that has no UTF-8 form, an amount beyond what money holds); empty when all can.
QString RefusedValue(const QVariantList& values);

// Text typed into a search box as a LIKE pattern: its %, _ and \ stand for themselves on
// both databases. It goes with `LIKE ? ESCAPE '\'` (SQLite knows no escape without one).
QString LikeLiteral(const QString& text);
QString ContainsPattern(const QString& text);   // anywhere in the value
QString StartsWithPattern(const QString& text); // at its start
// "(a LIKE ? ESCAPE '\' OR b LIKE ? ESCAPE '\' ...)": one pattern for each column.
QString AnyColumnLike(const QStringList& columns);

// `value` to the nearest whole number, an exact half to the even one, as Currency rounds; the
// value is first cut to four decimals, so a floating sum's last bits make no half.
QString HalfEvenWhole(const QString& value);

} // namespace db
