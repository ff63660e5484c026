/*
 * Takes PostgreSQL table locks in a fixed order, sources then kept table, and gives up at the
 * first statement that fails.
 */
#include "reports/mdlKeepingHold.h"
#include "core/db/mdlDB.h"

namespace mdlKeepingHold {

bool HoldWhileKeeping(const QStringList& sources, const QString& keptTable)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true; // the transaction began as the only writer
    // SET LOCAL ends with the transaction, so the two-second limit does not reach later work.
    if (!gConn.Execute(QStringLiteral("SET LOCAL lock_timeout = '2s'")))
        return false;
    for (const QString& source : sources)
        if (!gConn.Execute(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(source)))
            return false;
    return gConn.Execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(keptTable));
}

} // namespace mdlKeepingHold
