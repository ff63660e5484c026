#pragma once
// The reorder alerts as a CSV file in the export folder.
#include "inventory/mdlStockAging.h"
#include <QStringList>

namespace mdlReorderAlertsCsv {

// The heading, then one line per alert: code and name quoted, the numbers without
// grouping (on-hand and shortage to two places at most, levels whole).
QStringList Lines(const QList<mdlStockAging::AlertRow>& alerts);

// ReorderAlerts_yyyyMMdd_HHmmss.csv: its full path, or "" with `error` filled.
QString Export(const QList<mdlStockAging::AlertRow>& alerts, QString* error);

} // namespace mdlReorderAlertsCsv
