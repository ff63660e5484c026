#include "reports/mdlDateGroups.h"
#include "core/db/mdlDB.h"

namespace mdlDateGroups {

namespace {

// SQLite keeps date-times as "yyyy-MM-dd hh:mm:ss" text; PostgreSQL as timestamps.
QString Prefix(const QString& column, int length, const char* pgPattern)
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return QStringLiteral("to_char(%1, '%2')").arg(column, QString::fromLatin1(pgPattern));
    return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(length);
}

} // namespace

QString DaySql(const QString& column)
{
    return Prefix(column, 10, "YYYY-MM-DD");
}

QString MonthSql(const QString& column)
{
    return Prefix(column, 7, "YYYY-MM");
}

} // namespace mdlDateGroups
