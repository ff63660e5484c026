#pragma once
// A till shift's variance in the books whoever closed it: a release before the count was posted
// closes a shift with its Variance and no ledger rows, so the database gives it the pair today's
// close posts (a shortage from the drawer's cash head to the over/short head, an overage back),
// on its shift's day. A writer that posts its own rows replaces the database's.
#include <QString>

namespace mdlShiftVarianceRows {

// The ledger's reference of a variance's rows (RefID: its ShiftID).
inline const QString kLedgerRef = QStringLiteral("POS_SHIFT_VARIANCE");
// The Description of the rows the database wrote, so a writer's own rows replace them.
inline const QString kDatabaseRows = QStringLiteral("Shift variance completed by the database");

// The closed shifts (tbl_POSShift aliased s) of `condition` with a variance outside the books,
// outside a closed period, as rows of: ShiftID, TenantID, BranchID, Day, ClosedDate,
// CashierUserID, Amount (the variance's size), Over, CashHead, OverShortHead (NULL where the
// tenant has no head of that role).
QString OutsideTheBooksSql(const QString& condition);

// Books the closed shifts (tbl_POSShift aliased s) of `condition` that have a variance and no
// ledger rows of it, outside a closed period, two rows each.
QString BookSql(const QString& condition);

// The triggers that book a shift as it is closed and let a writer's own rows replace the
// database's, where missing. A shift closed before they stood keeps the books it had: its
// count may be a slip nobody booked, so that is the owner's to post.
void EnsureTriggers();

} // namespace mdlShiftVarianceRows
