/*
 * Writes dates, amounts, quantities and table rows in the form the printed documents use.
 */
#include "mdlPrintValues.h"
#include <QLocale>

namespace mdlPrintValues {

QString FormatDate(const QDate& date)
{
    return QLocale(QLocale::English).toString(date.isValid() ? date : QDate::currentDate(),
                                              QStringLiteral("dd-MMM-yyyy"));
}

QString FormatAmount(Currency amount)
{
    return amount.ToString(2);
}

QString FormatQuantity(const QVariant& quantity)
{
    QString text = Currency::FromVariant(quantity).ToString(4);
    // The four decimals are always there at the start, so the loop stops at the point: "10.0000"
    // becomes "10." and then "10", not "1".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString EscapeHtml(const QString& text)
{
    // Qt's toHtmlEscaped leaves the single quote as it is, so it is replaced separately.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString TableRow(const QList<Cell>& cells)
{
    QString row = QStringLiteral("<tr>");
    // Only the text is escaped; openTag goes in as markup and must come from the program.
    for (const Cell& cell : cells)
        row += cell.openTag + EscapeHtml(cell.text) + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

} // namespace mdlPrintValues
