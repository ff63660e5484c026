/*
 * Turns amounts and stored date texts into the strings that list cells show, mostly by trimming
 * the text Currency itself produces.
 */
#include "inventory/mdlListRows.h"

namespace mdlListRows {

void Table::AddPlaceholder(const QString& placeholder, const QString& hint)
{
    if (rows.isEmpty())
        rows.append({{placeholder, hint}});
}

QString Money(const Currency& value)
{
    return value.Format();
}

QString WholeGrouped(const Currency& value)
{
    // Rounding first makes the three characters cut off ".00": 1,234.56 becomes 1,235.00 and then
    // "1,235".
    return value.Round(0).Format().chopped(3);
}

namespace {

QString WithoutTrailingZeros(QString text)
{
    // "12.50" gives "12.5"; "12.00" loses both zeros and then its point. The text must have a
    // decimal point, or "100" would shrink to "1".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString Plain(const Currency& value)
{
    return WithoutTrailingZeros(value.ToString(4));
}

QString UpToTwo(const Currency& value)
{
    return WithoutTrailingZeros(value.ToString(2));
}

QString GroupedUpToTwo(const Currency& value)
{
    return WithoutTrailingZeros(value.Format());
}

QString Date(const QString& stored, const QString& ifNull)
{
    return stored.isEmpty() ? ifNull : stored.left(10);
}

QString DateTime(const QString& stored, const QString& ifNull)
{
    return stored.isEmpty() ? ifNull : stored.left(16);
}

QString PositiveMoneyOrDash(const Currency& value)
{
    return value > Currency() ? value.Format() : QStringLiteral("-");
}

} // namespace mdlListRows
