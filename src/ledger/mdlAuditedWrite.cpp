/*
 * Runs one statement and its audit row inside a single transaction on gConn. The three entry
 * points differ in what they learn from the statement (nothing more, the number of rows changed,
 * or the new id), and they share Finish, which writes the audit row and commits.
 */
#include "ledger/mdlAuditedWrite.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"

namespace mdlAuditedWrite {

namespace {

// Keeps the text a statement already left and asks the connection only when there is none, as when
// the transaction did not start.
bool Failed(QString* error)
{
    if (error->isEmpty())
        *error = gConn.LastError();
    return false;
}

bool Finish(db::Transaction& tx, const Audit& audit, QString* error)
{
    mdlAuditLog::WriteAuditLog(audit.table, audit.action, audit.oldRefId, audit.newRefId, audit.description);
    return tx.Commit() || Failed(error);
}

} // namespace

bool Write(const QString& sql, const QVariantList& params, const Audit& audit, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active() || !gConn.Execute(sql, params, error))
        return Failed(error);
    return Finish(tx, audit, error);
}

Outcome WriteExisting(const QString& sql, const QVariantList& params, const Audit& audit, QString* error)
{
    db::Transaction tx(gConn);
    // Starts at -1 so that only a reported count of 0 reads as Gone.
    int changed = -1;
    if (!tx.Active() || !gConn.Execute(sql, params, error, &changed)) {
        Failed(error);
        return Outcome::Failed;
    }
    if (changed == 0)
        return Outcome::Gone;
    return Finish(tx, audit, error) ? Outcome::Written : Outcome::Failed;
}

int Insert(const QString& sql, const QVariantList& params, const QString& keyColumn, Audit audit, QString* error)
{
    db::Transaction tx(gConn);
    const int id = tx.Active() ? static_cast<int>(gConn.InsertReturningId(sql, params, keyColumn, error)) : 0;
    if (id <= 0) {
        Failed(error);
        return 0;
    }
    // `audit` is taken by value so the id, known only now, can be filled in before the audit row
    // is written.
    audit.newRefId = id;
    return Finish(tx, audit, error) ? id : 0;
}

} // namespace mdlAuditedWrite
