#pragma once
// Declarative table layout: a table is a list of portable columns and indexes;
// the dialect layer turns it into each database's DDL.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

enum class ColType {
    Identity,  // INT IDENTITY PRIMARY KEY
    Int,       // INT / SMALLINT / TINYINT
    BigInt,    // BIGINT
    Bit,       // BIT (stored as INTEGER 0/1)
    Money,     // MONEY -> NUMERIC(19,4)
    Decimal,   // DECIMAL(p,s) -> NUMERIC(p,s)
    Float,     // FLOAT / REAL
    Text,      // NVARCHAR(n) / VARCHAR(n), case-insensitive
    Memo,      // NVARCHAR(MAX), case-insensitive
    Date,      // DATE, stored as yyyy-mm-dd
    DateTime,  // DATETIME, stored as yyyy-mm-dd hh:mm:ss
    Blob       // VARBINARY(MAX) / IMAGE
};

// Column defaults that are not literals.
inline const QString kDefaultNow = QStringLiteral("@NOW");     // local date and time of the insert
inline const QString kDefaultToday = QStringLiteral("@TODAY"); // local date of the insert

struct Column {
    QString name;
    ColType type = ColType::Int;
    int size = 0;   // text length or numeric precision
    int scale = 0;  // numeric scale
    QString defaultValue; // SQL literal ("0", "'TENANT'") or kDefaultNow/kDefaultToday; empty = none
    bool notNull = false;

    Column NotNull() const { Column c = *this; c.notNull = true; return c; }
};

// Shorthands so a table reads like its layout.
inline Column Key(const QString& n) { return {n, ColType::Identity, 0, 0, {}}; }
inline Column Int(const QString& n, const QString& def = {}) { return {n, ColType::Int, 0, 0, def}; }
inline Column BigInt(const QString& n, const QString& def = {}) { return {n, ColType::BigInt, 0, 0, def}; }
inline Column Bit(const QString& n, const QString& def = {}) { return {n, ColType::Bit, 0, 0, def}; }
inline Column Money(const QString& n, const QString& def = {}) { return {n, ColType::Money, 19, 4, def}; }
inline Column Dec(const QString& n, int precision, int scale, const QString& def = {}) { return {n, ColType::Decimal, precision, scale, def}; }
inline Column Float(const QString& n, const QString& def = {}) { return {n, ColType::Float, 0, 0, def}; }
inline Column Text(const QString& n, int size, const QString& def = {}) { return {n, ColType::Text, size, 0, def}; }
inline Column Memo(const QString& n, const QString& def = {}) { return {n, ColType::Memo, 0, 0, def}; }
inline Column Date(const QString& n, const QString& def = {}) { return {n, ColType::Date, 0, 0, def}; }
inline Column DateTime(const QString& n, const QString& def = {}) { return {n, ColType::DateTime, 0, 0, def}; }
inline Column Blob(const QString& n) { return {n, ColType::Blob, 0, 0, {}}; }

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
    QStringList include; // covering columns where the database supports them
    QString where;       // optional filter of a partial index (portable SQL)
};

struct TableDef {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
};

// "<column> is longer than <n> characters": the refusal of a text wider than its column.
QString OverlongMessage(const QString& column, int size);
// The database refuses a text wider than its column (TextWidths.h); a writer that wants to
// name the first such text before it starts: OverlongMessage for the first text of
// `values` wider than its column of `table` (`columns` names them in the same order);
// empty when all fit.
QString OverlongText(const TableDef& table, const QStringList& columns, const QVariantList& values);

} // namespace db
