/*
 * Turns reorder alerts into comma-separated lines and hands them to the shared CSV export under
 * the name ReorderAlerts.
 */
#include "inventory/mdlReorderAlertsCsv.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlCsvExport.h"

namespace mdlReorderAlertsCsv {

namespace {

QString Plain(const Currency& quantity, int decimals)
{
    // Rounds first, halves away from zero: 2.5 at no decimals becomes 3, and 2.345 at two becomes
    // 2.35.
    return mdlStockMovement::QuantityText(quantity.Round(decimals, Currency::Rounding::HalfAwayFromZero));
}

} // namespace

QStringList Lines(const QList<mdlStockAging::AlertRow>& alerts)
{
    // The fields below must keep this heading's order. Without alerts the heading is the only
    // line.
    QStringList lines{QStringLiteral("Code,Product,OnHand,Reorder,MinStock,Shortage")};
    for (const mdlStockAging::AlertRow& a : alerts)
        lines << QStringList{mdlCsvExport::TextField(a.code), mdlCsvExport::TextField(a.name), Plain(a.onHand, 2),
                             Plain(a.reorder, 0), Plain(a.minStock, 0), Plain(a.Shortage(), 2)}
                     .join(QLatin1Char(','));
    return lines;
}

QString Export(const QList<mdlStockAging::AlertRow>& alerts, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("ReorderAlerts"), Lines(alerts), error);
}

} // namespace mdlReorderAlertsCsv
