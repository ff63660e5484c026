#include "ledger/mdlListQuery.h"
#include "core/db/SqlText.h"

namespace mdlListQuery {

QStringList StatusFilters()
{
    return {QStringLiteral("All"), QStringLiteral("Active"), QStringLiteral("Inactive")};
}

void Conditions::AddSearch(const QStringList& columns, const QString& search)
{
    if (search.isEmpty() || columns.isEmpty())
        return;
    for (qsizetype i = 0; i < columns.size(); ++i)
        params << db::ContainsPattern(search);
    where << db::AnyColumnLike(columns);
}

void Conditions::AddStatus(const QString& flagColumn, const QString& statusFilter)
{
    if (statusFilter == QLatin1String("Active"))
        where << flagColumn + QStringLiteral(" = 1");
    else if (statusFilter == QLatin1String("Inactive"))
        where << flagColumn + QStringLiteral(" = 0");
}

QString Conditions::Sql() const
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace mdlListQuery
