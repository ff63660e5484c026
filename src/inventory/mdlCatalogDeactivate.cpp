/*
 * Checks the right and the names, then updates one row and writes its audit entry before Commit,
 * so that the change and its entry are made together.
 */
#include "inventory/mdlCatalogDeactivate.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlCatalogDeactivate {

bool Deactivate(const QString& table, const QString& idColumn, int id, const QString& deleteKey,
                const QString& description, QString* message)
{
    if (!mdlPermission::IsActionAllowed(deleteKey)) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Delete, deleteKey);
        return false;
    }
    // Table and column names cannot be bound as values and go into the text by arg(), so they must
    // pass this check first.
    if (!db::IsSafeIdentifier(table) || !db::IsSafeIdentifier(idColumn)) {
        *message = QStringLiteral("Deactivate error: bad name");
        return false;
    }
    db::Transaction tx(gConn);
    QString error;
    int changed = 0;
    // The update can run and still match no row; `changed` is then 0 with no error, which selects
    // the message of a missing record below.
    if (tx.Active()
        && gConn.Execute(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE %2 = ? AND TenantID = ?").arg(table, idColumn),
                         {id, gTenantID}, &error, &changed)
        && changed > 0) {
        mdlAuditLog::WriteAuditLog(table, QStringLiteral("DEACTIVATE"), id, id, description);
        if (tx.Commit())
            return true;
    }
    *message = changed == 0 && error.isEmpty() && tx.Active()
        ? QStringLiteral("The record no longer exists.")
        : QStringLiteral("Deactivate error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace mdlCatalogDeactivate
