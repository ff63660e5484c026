#pragma once
// A till sale refunded in full takes back every point it earned and gives back every point it
// spent, whoever wrote the refund. A release before refunds moved points leaves them, and the
// previous one takes back a share measured on the refund's total, so the database settles what
// is left on the refund that completes the sale's refunds, as rows of its own. A writer's own
// points of that refund come first: the database's rows are made again after each of them.
#include <QString>

namespace mdlRefundPointsRows {

// The Notes of the points rows the database wrote.
inline const QString kDatabaseRows = QStringLiteral("Refund points completed by the database");

// For refund `refund` (an id or an expression over the trigger's row): its database rows undone,
// then written again for what the sale's full refund still owes. Statements, each ended by ';'.
QString SettleSql(const QString& refund);

// The tables of till sales and points are there.
bool CanSettle();

// Settles the stored refunds among `refunds` (a condition over tbl_POSTransaction aliased f).
void SettleStoredRefunds(const QString& refunds);

} // namespace mdlRefundPointsRows
