/*
 * Finds the first text value longer than its column allows and words the refusal, pairing names
 * and values by position.
 */
#include "TableDef.h"

namespace db {

QString OverlongMessage(const QString& column, int size)
{
    return QStringLiteral("%1 is longer than %2 characters").arg(column).arg(size);
}

QString OverlongText(const TableDef& table, const QStringList& columns, const QVariantList& values)
{
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        if (values.at(i).typeId() != QMetaType::QString)
            continue;
        // Names compare case-sensitively; an unknown column or a size of 0 sets no limit.
        for (const Column& c : table.columns)
            if (c.type == ColType::Text && c.size > 0 && c.name == columns.at(i) && values.at(i).toString().size() > c.size)
                return OverlongMessage(c.name, c.size);
    }
    return {};
}

} // namespace db
