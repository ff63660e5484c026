#include "mdlTicketColumns.h"
#include "schema/mdlTravelInvoiceTables.h"

namespace mdlTicketColumns {

QString OverlongText(const QString& table, const QStringList& columns, const QVariantList& values)
{
    static const QList<db::TableDef> tables = mdlTravelInvoiceTables::Tables();
    for (const db::TableDef& def : tables)
        if (def.name == table)
            return db::OverlongText(def, columns, values);
    return {};
}

} // namespace mdlTicketColumns
