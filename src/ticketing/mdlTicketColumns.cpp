/*
 * Looks up a table's definition among those of the travel invoices and measures texts or reports
 * widths from it. A table not found there yields no complaint and widths of 0.
 */
#include "mdlTicketColumns.h"
#include "schema/mdlTravelInvoiceTables.h"

namespace mdlTicketColumns {

namespace {

const db::TableDef* TableOf(const QString& table)
{
    // Built on the first call and kept, so the pointers handed out stay valid.
    static const QList<db::TableDef> tables = mdlTravelInvoiceTables::Tables();
    for (const db::TableDef& def : tables)
        if (def.name == table)
            return &def;
    return nullptr;
}

} // namespace

QString OverlongText(const QString& table, const QStringList& columns, const QVariantList& values)
{
    const db::TableDef* def = TableOf(table);
    return def ? db::OverlongText(*def, columns, values) : QString();
}

QList<int> Widths(const QString& table, const QStringList& columns)
{
    // Starts at 0 throughout, so unknown and non-text columns keep "no fixed width".
    QList<int> widths(columns.size(), 0);
    if (const db::TableDef* def = TableOf(table))
        for (qsizetype i = 0; i < columns.size(); ++i)
            for (const db::Column& c : def->columns)
                if (c.type == db::ColType::Text && c.size > 0 && c.name == columns.at(i))
                    widths[i] = c.size;
    return widths;
}

} // namespace mdlTicketColumns
