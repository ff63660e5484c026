#include "ledger/mdlAuditedWrite.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"

namespace mdlAuditedWrite {

bool Write(const QString& sql, const QVariantList& params, const Audit& audit, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active() || !gConn.Execute(sql, params, error)) {
        if (error->isEmpty())
            *error = gConn.LastError();
        return false;
    }
    mdlAuditLog::WriteAuditLog(audit.table, audit.action, audit.oldRefId, audit.newRefId, audit.description);
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return false;
    }
    return true;
}

} // namespace mdlAuditedWrite
