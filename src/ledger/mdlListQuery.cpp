#include "ledger/mdlListQuery.h"

namespace mdlListQuery {

QStringList StatusFilters()
{
    return {QStringLiteral("All"), QStringLiteral("Active"), QStringLiteral("Inactive")};
}

void Conditions::AddSearch(const QStringList& columns, const QString& search)
{
    if (search.isEmpty() || columns.isEmpty())
        return;
    QString literal = search;
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    QStringList any;
    for (const QString& column : columns) {
        any << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << QStringLiteral("%") + literal + QStringLiteral("%");
    }
    where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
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
