#pragma once
// The conditions behind the lists of the chart-of-accounts, party and payment-method
// forms: a search box matched anywhere in some columns, and a status filter.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlListQuery {

// The filter box items, in order; any other text lists every row.
QStringList StatusFilters(); // "All", "Active", "Inactive"

struct Conditions {
    QStringList where; // joined with AND
    QVariantList params;

    // Rows whose text in any of the columns contains `search` literally (% and _ too);
    // an empty search adds nothing.
    void AddSearch(const QStringList& columns, const QString& search);
    // "Active" keeps flag 1, "Inactive" flag 0; anything else keeps all.
    void AddStatus(const QString& flagColumn, const QString& statusFilter);
    // " WHERE ..." or an empty text.
    QString Sql() const;
};

} // namespace mdlListQuery
