#pragma once
// The widths of the travel invoice tables' text columns, so the ticket saves name a text
// that would not fit before anything is written (the database refuses it too).
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlTicketColumns {

// "<column> is longer than <n> characters" for the first of `values` wider than its
// column of `table`; empty when all fit.
QString OverlongText(const QString& table, const QStringList& columns, const QVariantList& values);

// The widths of `columns` of `table` in their order, 0 for one of no fixed width: a caller
// checking many rows measures each against them and asks OverlongText only of one too wide.
QList<int> Widths(const QString& table, const QStringList& columns);

} // namespace mdlTicketColumns
