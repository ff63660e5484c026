#pragma once
// The pending order tracker's list as a CSV file in the export folder.
#include <QList>
#include <QStringList>

namespace mdlPendingPOsCsv {

// The header (PO No, PO Date, Supplier, Status, Ordered, Received, Pending, PO Value),
// then one line per row as shown: texts quoted, figures without thousands separators.
QStringList Lines(const QList<QStringList>& shownRows);

// PendingPOs_yyyyMMdd_HHmmss.csv: its full path, or "" with `error` filled.
QString Export(const QList<QStringList>& shownRows, QString* error);

} // namespace mdlPendingPOsCsv
