#pragma once
// A fetched query result. Field lookup ignores case (PostgreSQL folds names);
// dates arrive as "yyyy-MM-dd[ hh:mm:ss]" text and NUMERIC as text on every backend.
#include "Currency.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Recordset {
public:
    Recordset() = default;

    bool Eof() const { return m_pos >= m_rowCount; }
    bool Bof() const { return m_rowCount == 0; }
    void MoveNext()
    {
        if (m_pos < m_rowCount)
            ++m_pos;
        m_probe = 0;
    }
    void MoveFirst()
    {
        m_pos = 0;
        m_probe = 0;
    }
    // The current row, from 0.
    int Position() const { return m_pos; }
    // To row `row` (from 0); past the last row is the end.
    void MoveTo(int row)
    {
        m_pos = qBound(0, row, m_rowCount);
        m_probe = 0;
    }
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

    // One fetched value: numbers in place, text and bytes as a slice of bytes the result keeps,
    // so a large result is a few allocations rather than one per value.
    struct Cell {
        enum class Kind : quint8 { Null, Int, Int64, Double, Bool, Text, Bytes };
        Kind kind = Kind::Null;
        qint32 length = 0; // of text or bytes
        union {
            qint64 integer = 0;
            double real;
            qint64 offset;    // of text or bytes in the built result's bytes
            const char* data; // of text or bytes in a kept result
        };

        static Cell Number(Kind kind, qint64 value);
        static Cell Real(double value);
        static Cell Slice(Kind kind, const char* data, qsizetype length);
    };

    // A result the session keeps in its engine's own form; a row's values are made when it is read.
    class KeptRows {
    public:
        virtual ~KeptRows() = default;
        // Row `row`'s values in column order, text and bytes as slices of the kept result.
        virtual void Read(int row, Cell* cells) const = 0;
    };

    Recordset(QStringList fieldNames, std::shared_ptr<const KeptRows> kept, int rowCount);

private:
    friend class RecordsetBuilder;

    // Texts decoded lately in a column: rows repeat the same texts down a column (types,
    // names, statuses, days), and an equal value shares that string instead of allocating another.
    struct DecodedText {
        const char* at = nullptr;
        qint32 length = 0;
        QString text;
    };
    struct Probe {
        QString asked;
        int index;
    };

    Recordset(QStringList fieldNames, std::vector<Cell> cells, QByteArray bytes, int rowCount);

    int IndexOf(const QString& field) const;
    int LookUp(const QString& field) const;
    // The current row's cell at `index`, or null past the end or for an unknown column.
    const Cell* CellAt(int index) const;
    // Row `row`'s cells in column order.
    const Cell* RowAt(int row) const;
    // The field's cell unless it is NULL or unknown.
    const Cell* NonNullCell(const QString& field) const;
    QVariant ToVariant(const Cell& cell, int column) const;
    QString TextOf(const Cell& cell, int column) const;
    static size_t SlotOf(QByteArrayView bytes, size_t count);
    QByteArrayView BytesOf(const Cell& cell) const;
    int ColumnOf(const Cell* cell) const;

    QStringList m_fields;
    QHash<QString, int> m_index; // upper-cased name -> column
    // Name as fetched or as asked before -> column, so most lookups need no upper-casing.
    mutable QHash<QString, int> m_exact;
    // A loop reads a row's fields in the same order as the row before: the n-th lookup of a row
    // is first tried against the n-th of the last one. Holding the asked text keeps its buffer
    // alive, so the same buffer means the same name.
    mutable std::vector<Probe> m_probes;
    mutable size_t m_probe = 0;
    // Per column (made at its first text), entries chosen by the text's hash; a large result
    // keeps more of them, so values that come back in turn (parties, products) are still found.
    // A column whose texts rarely repeat (numbers of documents) keeps the last one alone.
    struct DecodedColumn {
        std::vector<DecodedText> entries;
        quint32 reads = 0;
        quint32 found = 0;
    };
    mutable std::vector<DecodedColumn> m_decoded;
    // The rows one after another; of a kept result, the row last read.
    mutable std::vector<Cell> m_cells;
    QByteArray m_bytes;
    std::shared_ptr<const KeptRows> m_kept;
    mutable int m_readRow = -1; // of a kept result
    int m_rowCount = 0;
    int m_pos = 0;
};

// Fills a Recordset row by row, each row's values in column order.
class RecordsetBuilder {
public:
    void ReserveCells(qsizetype count) { m_cells.reserve(static_cast<size_t>(count)); }
    void AddNull() { m_cells.emplace_back(); }
    void AddInt64(qint64 value) { AddNumber(Recordset::Cell::Kind::Int64, value); }
    void AddDouble(double value);
    // UTF-8 text.
    void AddText(const char* utf8, qsizetype length) { AddSlice(Recordset::Cell::Kind::Text, utf8, length); }
    void AddBytes(const char* data, qsizetype length) { AddSlice(Recordset::Cell::Kind::Bytes, data, length); }

    Recordset Finish(QStringList fieldNames, int rowCount);

private:
    void AddNumber(Recordset::Cell::Kind kind, qint64 value);
    void AddSlice(Recordset::Cell::Kind kind, const char* data, qsizetype length);

    std::vector<Recordset::Cell> m_cells;
    QByteArray m_bytes;
};

// Helpers shared with the typed reads above.
QDate ToDate(const QVariant& v);
QDateTime ToDateTime(const QVariant& v);

} // namespace db
