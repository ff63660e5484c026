#pragma once
// A till's drawer movement (an expense, a drop to the safe, a pay-in) in the books whoever
// wrote it: a release before the drawer was posted leaves it without ledger rows, so the
// database gives it the rows today's till posts (an expense from the drawer's cash head to the
// tenant's expense head, a drop or pay-in between it and the safe's head when the tenant keeps
// one), on its shift's day. A writer that posts its own rows replaces the database's.
#include <QString>

namespace mdlDrawerMovementRows {

// The ledger's reference of a movement's rows (RefID: its CashFlowID).
inline const QString kLedgerRef = QStringLiteral("POS_CASHFLOW");
// The Description of the rows the database wrote, so a writer's own rows replace them.
inline const QString kDatabaseRows = QStringLiteral("Drawer movement completed by the database");

// The tenant's (`tenant`) setting of the key for the shift's branch (tbl_POSShift aliased s),
// else its tenant-wide one, else the definition's default; NULL when all are empty, as the till
// reads it.
QString SettingSql(const char* key, const QString& tenant);
// The tenant's lowest head of the name, active or not, as the till finds a named head.
QString NamedHeadSql(const QString& name, const QString& tenant);
// The drawer's cash head: the active "Cash in Hand", else the first active head named Cash...
QString CashHeadSql(const QString& tenant);

// The movements (tbl_POSCashFlow aliased f) meeting `condition` that move money in the books
// and have no ledger rows, outside a closed period, as rows of: CashFlowID, TenantID, BranchID,
// Day, CreatedDate, CreatedBy, Amount, FlowType, Narration, CashHead, OtherHead (NULL where the
// tenant has no head of that role, so the movement cannot be booked).
QString OutsideTheBooksSql(const QString& condition);

// Books the movements of `condition` that can be booked, two rows each.
QString BookSql(const QString& condition);

// For a ledger row (alias `row`) a writer posts for a movement: removes the database's rows of it.
QString ReplaceSql(const QString& row);

// The tables the movements are booked from are there.
bool CanBook();

// Books the stored expenses among `movements` (a condition over f) that need it (a drop or
// pay-in stored before the safe could have a head of its own stayed off the books); writes
// nothing when none does.
void BookStoredMovements(const QString& movements);

} // namespace mdlDrawerMovementRows
