/*
 * Turns recordset columns into print text: a Field names a column and a form, and Value is where a
 * form becomes a string. AddFields puts the results into a PrintData as single keys, while
 * TableRows runs a query and joins one HTML row per record.
 */
#include "print/mdlPrintFields.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"
#include <QDateTime>
#include <QLocale>
#include <cstdlib>

namespace mdlPrintFields {

namespace {

// The line number comes from the caller's loop, not from the record, so it is answered here before
// Value would read a column.
QString CellValue(const db::Recordset& rs, const Field& cell, int lineNumber)
{
    return cell.form == Form::LineNumber ? QString::number(lineNumber) : Value(rs, cell);
}

} // namespace

QString PriceText(const Currency& price)
{
    // A price may hold more places than money: printed with them, the line's figures agree.
    const qint64 magnitude = std::abs(price.Raw());
    const qint64 beyondCents = magnitude % 100;
    if (beyondCents == 0)
        return price.Format();
    // Padding to two digits keeps the decimal place: a raw 129905 leaves 5 and prints as 12.9905,
    // while 129950 leaves 50, loses its last zero and prints as 12.995.
    QString digits = QStringLiteral("%1").arg(beyondCents, 2, 10, QLatin1Char('0'));
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // The sign is set by hand because the cents part alone can be zero, as it is for -0.005.
    return (price < Currency() ? QStringLiteral("-") : QString()) + Currency::FromRaw(magnitude - beyondCents).Format()
        + digits;
}

QString Value(const db::Recordset& rs, const Field& field)
{
    const QString column = QLatin1String(field.column);
    switch (field.form) {
    case Form::Money:
        return rs.Money(column).Format();
    case Form::Price:
        return PriceText(rs.Money(column));
    case Form::Quantity:
        return mdlPrintValues::FormatQuantity(rs.Value(column));
    case Form::Day:
        return mdlPrintValues::FormatDate(rs.Date(column));
    case Form::DayOrBlank:
        return rs.IsNull(column) ? QString() : mdlPrintValues::FormatDate(rs.Date(column));
    case Form::Minute: {
        const QDateTime when = rs.IsNull(column) ? QDateTime::currentDateTime() : rs.DateTime(column);
        return QLocale(QLocale::English).toString(when, QStringLiteral("dd-MMM-yyyy HH:mm"));
    }
    case Form::LineNumber:
    case Form::Text:
        break;
    }
    return rs.Text(column);
}

void AddFields(mdlPrintEngine::PrintData& data, const db::Recordset& rs, const QList<Field>& fields)
{
    for (const Field& field : fields)
        data.Add(QLatin1String(field.name), Value(rs, field));
}

// A failed read gives nullopt, a query without records an empty string. The count is added to, so
// the caller sets its start.
std::optional<QString> TableRows(const QString& sql, const QVariantList& params, const QList<Field>& cells,
                                 int* count)
{
    auto rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    QString rows;
    for (int number = 1; !rs->Eof(); rs->MoveNext(), ++number) {
        QList<mdlPrintValues::Cell> row;
        for (const Field& cell : cells)
            row.append({QLatin1String(cell.name), CellValue(*rs, cell, number)});
        rows += mdlPrintValues::TableRow(row);
        if (count)
            ++*count;
    }
    return rows;
}

} // namespace mdlPrintFields
