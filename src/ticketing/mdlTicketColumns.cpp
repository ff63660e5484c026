#include "mdlTicketColumns.h"
#include "schema/mdlTravelInvoiceTables.h"
#include <QHash>

namespace mdlTicketColumns {

namespace {

int Width(const QString& table, const QString& column)
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> all;
        for (const db::TableDef& def : mdlTravelInvoiceTables::Tables())
            for (const db::Column& c : def.columns)
                if (c.type == db::ColType::Text)
                    all.insert(def.name + QLatin1Char('.') + c.name, c.size);
        return all;
    }();
    return widths.value(table + QLatin1Char('.') + column, 0);
}

} // namespace

QString OverlongText(const QString& table, const QStringList& columns, const QVariantList& values)
{
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const int width = Width(table, columns.at(i));
        if (width > 0 && values.at(i).typeId() == QMetaType::QString && values.at(i).toString().size() > width)
            return QStringLiteral("%1 is longer than %2 characters").arg(columns.at(i)).arg(width);
    }
    return {};
}

} // namespace mdlTicketColumns
