/*
 * Selects the rows between a stored mark and the highest key at construction; Keep moves the mark
 * once the caller has finished with them.
 */
#include "mdlRowsSince.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"

namespace mdlRowsSince {

Rows::Rows(const QString& table, const QString& key, bool everyRow)
    : m_key(key), m_markKey(QStringLiteral("OLDER_ROWS_SEEN_") + table.toUpper())
{
    if (!everyRow)
        m_from = mdlSystemKeys::ReadSystemKey(m_markKey).toLongLong();
    // Fixing the upper end here leaves rows written during the run for the next one.
    auto rs = gConn.Query(QStringLiteral("SELECT MAX(%1) AS LastKey FROM %2").arg(key, table));
    // An unreadable table is gone over at the next start.
    m_to = rs && !rs->Eof() ? rs->Value(QStringLiteral("LastKey")).toLongLong() : m_from;
}

QString Rows::Condition(const QString& alias) const
{
    const QString key = alias.isEmpty() ? m_key : alias + QLatin1Char('.') + m_key;
    // From 120 to 150 gives "key > 120 AND key <= 150".
    return QStringLiteral("%1 > %2 AND %1 <= %3").arg(key).arg(m_from).arg(m_to);
}

bool Rows::Keep() const
{
    return !Any() || mdlSystemKeys::WriteSystemKey(m_markKey, QString::number(m_to));
}

} // namespace mdlRowsSince
