/*
 * Moves a purchase order from one status to another as the StatusMove describes, so callers supply
 * columns, texts and rights instead of their own SQL. The rights are tested before the database is
 * touched; then the guarded update and its audit row share one transaction. Each early return
 * leaves that transaction uncommitted, so the status cannot change without its audit row.
 */
#include "purchasing/mdlPurchaseStatus.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlPurchaseStatus {

namespace {

bool Allowed(const QStringList& keys)
{
    for (const QString& key : keys)
        if (mdlPermission::IsActionAllowed(key))
            return true;
    return false;
}

} // namespace

bool MoveOrderStatus(const StatusMove& move, QString* message)
{
    message->clear();
    // An empty key list allows nobody, and the refusal is then the plain denied text.
    if (!Allowed(move.keys)) {
        // The move's own right is the last one named; an administrator's comes before it.
        *message = move.keys.isEmpty() ? move.deniedText
                                       : mdlPermission::RefusedWithRight(move.deniedText, move.keys.last());
        return false;
    }
    QString error;
    const auto fail = [&] {
        *message = move.errorLabel + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    };
    // Column names go in as text and values are bound by position, so each optional column adds
    // its mark and its parameter together.
    QString sets = QStringLiteral("Status = ?, %1 = ?").arg(move.byColumn);
    QVariantList params{move.to, gUserID};
    if (!move.dateColumn.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(move.dateColumn);
        params << db::NowText();
    }
    if (!move.extraColumn.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(move.extraColumn);
        params << move.extraValue;
    }
    // These follow the SET values because the WHERE marks come later: order, tenant, then one
    // status per mark in the IN list.
    params << move.purchaseOrderID << gTenantID;
    for (const QString& status : move.from)
        params << status;
    // The move is guarded in the update itself; the status is read only to say why none moved.
    db::Transaction tx(gConn);
    int rows = 0;
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseOrder SET %1 WHERE PurchaseOrderID = ? AND TenantID = ? "
                                         "AND UPPER(COALESCE(Status, '')) IN (%2)")
                              .arg(sets, db::ValueMarks(move.from.size())),
                          params, &error, &rows))
        return fail();
    // An order that is not found fills the refusal with an empty status.
    if (rows != 1) {
        const auto rs = gConn.Query(QStringLiteral("SELECT Status FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ? "
                                                   "AND TenantID = ?"),
                                    {move.purchaseOrderID, gTenantID}, &error);
        if (!rs)
            return fail();
        *message = move.refusal.arg(rs->Eof() ? QString() : rs->Text(QStringLiteral("Status")).toUpper());
        return false;
    }
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PurchaseOrder"),
                                    move.auditAction, move.purchaseOrderID, move.purchaseOrderID, move.auditDescription,
                                    &error)
        || !tx.Commit())
        return fail();
    return true;
}

} // namespace mdlPurchaseStatus
