#pragma once
// What the purchase documents need to write their lines as sets: the marks of a multi-row
// VALUES list and one check of all the lines' products against the signed-in tenant.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace mdlLineSets {

// "(?, ?), (?, ?)": `rows` groups of `columns` marks, as a multi-row VALUES list takes them.
QString RowMarks(qsizetype rows, qsizetype columns);

// The ids among `productIds` that are not products of the signed-in tenant, in one read
// (0 and below never are); nothing with `error` filled when the read failed.
std::optional<QSet<int>> ForeignProducts(const QList<int>& productIds, QString* error);

} // namespace mdlLineSets
