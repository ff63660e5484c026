#pragma once
// A fetched query result. Field lookup ignores case (PostgreSQL folds names);
// dates arrive as "yyyy-MM-dd[ hh:mm:ss]" text and NUMERIC as text on every backend.
#include "Currency.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace db {

class Recordset {
public:
    Recordset() = default;
    // `values` holds the rows one after another, `rowCount` rows of FieldCount() values each.
    Recordset(QStringList fieldNames, QVariantList values, int rowCount);

    bool Eof() const { return m_pos >= m_rowCount; }
    bool Bof() const { return m_rowCount == 0; }
    void MoveNext() { if (m_pos < m_rowCount) ++m_pos; }
    void MoveFirst() { m_pos = 0; }
    int RecordCount() const { return m_rowCount; }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const QStringList& FieldNames() const { return m_fields; }
    bool HasField(const QString& name) const;

    // Raw value of the current row; a null QVariant for NULL or an unknown field.
    QVariant Value(const QString& field) const;
    QVariant Value(int index) const;
    QVariant operator[](const QString& field) const { return Value(field); }

    // Typed reads with a default for NULL (the NZ pattern).
    QString Text(const QString& field, const QString& def = {}) const;
    int Int(const QString& field, int def = 0) const;
    qint64 Int64(const QString& field, qint64 def = 0) const;
    double Dbl(const QString& field, double def = 0.0) const;
    bool Bool(const QString& field, bool def = false) const;
    Currency Money(const QString& field) const;
    QDate Date(const QString& field) const;
    QDateTime DateTime(const QString& field) const;
    bool IsNull(const QString& field) const;

    QList<QVariantList> Rows() const;

private:
    int IndexOf(const QString& field) const;
    // The current row's value at `index`, or null past the end or for an unknown column.
    const QVariant* Cell(int index) const;
    // The field's value unless it is NULL or unknown.
    const QVariant* NonNullCell(const QString& field) const;

    QStringList m_fields;
    QHash<QString, int> m_index; // upper-cased name -> column
    QHash<QString, int> m_exact; // name as fetched -> column, so most lookups need no upper-casing
    // One list for all rows: a large result is one allocation, not one per row.
    QVariantList m_values;
    int m_rowCount = 0;
    int m_pos = 0;
};

// Helpers shared with the typed reads above.
QDate ToDate(const QVariant& v);
QDateTime ToDateTime(const QVariant& v);

} // namespace db
