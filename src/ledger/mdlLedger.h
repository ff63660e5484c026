#pragma once
// The general ledger: one row per side of an entry, written and removed by the
// documents that move money. Every call runs inside the caller's transaction, so a
// caller that rolls back takes its rows back with it.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QString>

namespace mdlLedger {

// Writes one row for the current tenant, branch and user. False after showing
// "PostLedger Error: ..." (then the caller rolls its document back).
bool PostLedger(const QDateTime& entryDate, int accountHeadId, const Currency& debit, const Currency& credit,
                const QString& refType, int refId, const QString& narration);

// Debits minus credits of the head within the current tenant, all branches and dates;
// 0 when it has no rows or after showing "GetAccountBalance Error: ...".
Currency GetAccountBalance(int accountHeadId);

// Removes every row of one source document in the current tenant. False after showing
// "DeleteLedgerEntries Error : ...".
bool DeleteLedgerEntries(const QString& refType, int refId);

} // namespace mdlLedger
