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

QString EscapeHtml(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString TableRow(const QList<Cell>& cells)
{
    QString row = QStringLiteral("<tr>");
    for (const Cell& cell : cells)
        row += cell.openTag + EscapeHtml(cell.text) + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

} // namespace mdlPrintValues
