#pragma once
// How the document data builders write their values: dates, amounts, and the HTML
// table rows of their lines, whose cell texts are escaped here because rows go into
// the page as they are.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace mdlPrintValues {

// "dd-MMM-yyyy" with English month names; a null date is today.
QString FormatDate(const QDate& date);
// "0.00": two decimals, no thousands separator, a minus sign when negative.
QString FormatAmount(Currency amount);
// A quantity as a plain number: "2", "2.5", "-0.125" (four decimals at most); null is "0".
QString FormatQuantity(const QVariant& quantity);

// Text made safe for HTML content and single- or double-quoted attribute values.
QString EscapeHtml(const QString& text);

struct Cell {
    QString openTag; // "<td>", "<td class='amount'>" ...
    QString text;    // plain text, escaped on the way in
};
// "<tr>" + each cell's tag, escaped text and "</td>" + "</tr>", nothing in between.
QString TableRow(const QList<Cell>& cells);

} // namespace mdlPrintValues
