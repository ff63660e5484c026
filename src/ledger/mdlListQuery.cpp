/*
 * Builds the WHERE text and the matching parameter list for searchable, filterable lists. Each Add
 * call appends its condition and its values together, so the marks in the text and the values stay
 * in the same order; a caller that adds to either by hand must keep that order too.
 */
#include "ledger/mdlListQuery.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"

namespace mdlListQuery {

namespace {

// The trigram table's phrase for `text`: every character literal, a quote doubled.
QString Phrase(const QString& text)
{
    // A quote inside the text would end the phrase early, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QStringList StatusFilters()
{
    return {QStringLiteral("All"), QStringLiteral("Active"), QStringLiteral("Inactive")};
}

QString IndexedContains(const mdlSearchIndexes::TextIndex& index, const QString& alias, const QString& search,
                        QVariantList* params, const QStringList& columns)
{
    const QString owner = (alias.isEmpty() ? index.table : alias) + QLatin1Char('.');
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    QStringList searched;
    // The cast to text lets ILIKE work on columns of other types in PostgreSQL.
    for (const QString& column : columns.isEmpty() ? index.columns : columns)
        searched << owner + column + (pg ? QStringLiteral("::text") : QString());
    QString narrowed;
    // Characters are counted as code points, so one outside the basic plane, two units in a
    // QString, counts once.
    if (!pg && search.toUcs4().size() >= 3) {
        // The trigram table finds a superset (it folds the case of every letter, LIKE of ASCII
        // ones only); the LIKE that follows keeps what the plain search keeps.
        narrowed = QStringLiteral("%1%2 IN (SELECT rowid FROM %3 WHERE %3 MATCH ?) AND ")
                       .arg(owner, index.key, index.textTable);
        *params << Phrase(search);
    }
    // One pattern for each searched column: three columns bind the same pattern three times.
    for (qsizetype i = 0; i < searched.size(); ++i)
        *params << db::ContainsPattern(search);
    QString like = db::AnyColumnLike(searched);
    // PostgreSQL's LIKE is case-sensitive, so it is swapped for ILIKE. The spaces around the word
    // keep the replacement to the operator.
    if (pg)
        like.replace(QStringLiteral(" LIKE "), QStringLiteral(" ILIKE "));
    return QLatin1Char('(') + narrowed + like + QLatin1Char(')');
}

void Conditions::AddSearch(const QStringList& columns, const QString& search)
{
    if (search.isEmpty() || columns.isEmpty())
        return;
    for (qsizetype i = 0; i < columns.size(); ++i)
        params << db::ContainsPattern(search);
    where << db::AnyColumnLike(columns);
}

void Conditions::AddIndexedSearch(const mdlSearchIndexes::TextIndex& index, const QString& alias, const QString& search,
                                  const QStringList& columns)
{
    if (!search.isEmpty())
        where << IndexedContains(index, alias, search, &params, columns);
}

void Conditions::AddStatus(const QString& flagColumn, const QString& statusFilter)
{
    if (statusFilter == QLatin1String("Active"))
        where << flagColumn + QStringLiteral(" = 1");
    else if (statusFilter == QLatin1String("Inactive"))
        where << flagColumn + QStringLiteral(" = 0");
}

// Only the text is returned; the caller binds params itself, after the values of any marks that
// stand earlier in its statement.
QString Conditions::Sql() const
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace mdlListQuery
