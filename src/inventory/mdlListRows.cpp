#include "inventory/mdlListRows.h"
#include <memory>

namespace mdlListRows {

void Table::AddPlaceholder(const QString& placeholder, const QString& hint)
{
    if (rows.isEmpty())
        rows.append({{placeholder, hint}});
}

RowsOnDemand<Row> RowsOf(db::Recordset result, std::function<Row(const db::Recordset& record)> make)
{
    // The rows' own copy: reading a row moves its cursor.
    auto kept = std::make_shared<db::Recordset>(std::move(result));
    const int count = kept->RecordCount();
    return RowsOnDemand<Row>(count, [kept, make = std::move(make)](qsizetype index) {
        kept->MoveTo(static_cast<int>(index));
        return make(*kept);
    });
}

QString Money(const Currency& value)
{
    return value.Format();
}

QString WholeGrouped(const Currency& value)
{
    return value.Round(0).Format().chopped(3);
}

namespace {

QString WithoutTrailingZeros(QString text)
{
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
