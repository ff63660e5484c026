#pragma once
// The conditions behind the lists of the chart-of-accounts, party and payment-method
// forms: a search box matched anywhere in some columns, and a status filter.
#include "schema/mdlSearchIndexes.h"
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlListQuery {

// The filter box items, in order; any other text lists every row.
QStringList StatusFilters(); // "All", "Active", "Inactive"

// "(...)": the rows of `index`'s table (named `alias`, or by the table's own name when empty)
// whose text in any of `columns` (each one of the index's; all of them when empty) contains
// `search` literally (% and _ too), the rows AddSearch finds, looked up through the table's text
// index: SQLite's trigram table narrows them when the search has three characters or more (a
// shorter one has no trigram and reads the table); PostgreSQL's trigram indexes serve the search,
// read as text, where the server has them. The values go to `params`.
QString IndexedContains(const mdlSearchIndexes::TextIndex& index, const QString& alias, const QString& search,
                        QVariantList* params, const QStringList& columns = {});

struct Conditions {
    QStringList where; // joined with AND
    QVariantList params;

    // Rows whose text in any of the columns contains `search` literally (% and _ too);
    // an empty search adds nothing.
    void AddSearch(const QStringList& columns, const QString& search);
    // The same through `index`'s text index (IndexedContains).
    void AddIndexedSearch(const mdlSearchIndexes::TextIndex& index, const QString& alias, const QString& search,
                          const QStringList& columns = {});
    // "Active" keeps flag 1, "Inactive" flag 0; anything else keeps all.
    void AddStatus(const QString& flagColumn, const QString& statusFilter);
    // " WHERE ..." or an empty text.
    QString Sql() const;
};

} // namespace mdlListQuery
