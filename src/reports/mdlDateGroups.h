#pragma once
// SQL that reduces a date-time column to its calendar day or month as text, for grouping:
// "yyyy-MM-dd" and "yyyy-MM" on both backends.
#include <QString>

namespace mdlDateGroups {

QString DaySql(const QString& column);
QString MonthSql(const QString& column);

} // namespace mdlDateGroups
