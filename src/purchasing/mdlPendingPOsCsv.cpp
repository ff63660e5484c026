/*
 * Turns the rows of the pending order list, as they are shown, into CSV lines and passes them to
 * mdlCsvExport for writing.
 */
#include "purchasing/mdlPendingPOsCsv.h"
#include "services/mdlCsvExport.h"

namespace mdlPendingPOsCsv {

QStringList Lines(const QList<QStringList>& shownRows)
{
    // The shown thousands separator is also the CSV delimiter: 1,250.00 would split into two
    // fields, so it becomes 1250.00.
    const auto figure = [](const QString& shown) { return QString(shown).remove(QLatin1Char(',')); };
    QStringList lines{QStringLiteral("PO No,PO Date,Supplier,Status,Ordered,Received,Pending,PO Value")};
    // value() gives an empty text for a missing column, so a short row still yields eight fields.
    for (const QStringList& row : shownRows)
        lines << QStringList{mdlCsvExport::TextField(row.value(0)), mdlCsvExport::Field(row.value(1)),
                             mdlCsvExport::TextField(row.value(2)), mdlCsvExport::Field(row.value(3)),
                             figure(row.value(4)), figure(row.value(5)), figure(row.value(6)), figure(row.value(7))}
                     .join(QLatin1Char(','));
    return lines;
}

QString Export(const QList<QStringList>& shownRows, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("PendingPOs"), Lines(shownRows), error);
}

} // namespace mdlPendingPOsCsv
