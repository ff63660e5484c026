/*
 * Runs its three statements as one chain on PostgreSQL: lock wait limit, ledger, kept table. A
 * failed step skips those after it and gives false.
 */
#include "reports/mdlLedgerHold.h"
#include "core/db/mdlDB.h"

namespace mdlLedgerHold {

bool HoldTheLedger(const QString& keptTable)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true; // the transaction began as the only writer
    return gConn.Execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"))
        && gConn.Execute(QStringLiteral("LOCK TABLE tbl_Ledger IN SHARE MODE"))
        && gConn.Execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(keptTable));
}

} // namespace mdlLedgerHold
