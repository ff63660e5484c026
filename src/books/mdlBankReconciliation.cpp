#include "mdlBankReconciliation.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlBankReconciliation {

namespace {

// Ids per statement, well below what either database binds at once.
constexpr qsizetype kIdsPerStatement = 500;

QString ServerNow()
{
    return gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("LOCALTIMESTAMP(0)")
                                                         : QStringLiteral("datetime('now', 'localtime')");
}

// Sets the mark on those of the account's rows that do not carry it yet; adds the count
// of changed rows to `updated`.
bool ApplyMark(int accountHeadId, bool reconciled, const QList<qint64>& ids, int* updated, QString* error)
{
    const QString set = reconciled ? QStringLiteral("IsReconciled = 1, ReconciledDate = %1, ReconciledBy = ?").arg(ServerNow())
                                   : QStringLiteral("IsReconciled = 0, ReconciledDate = NULL, ReconciledBy = NULL");
    const QString differs = reconciled ? QStringLiteral("COALESCE(IsReconciled, 0) = 0") : QStringLiteral("IsReconciled = 1");
    for (qsizetype first = 0; first < ids.size(); first += kIdsPerStatement) {
        const QList<qint64> chunk = ids.mid(first, kIdsPerStatement);
        QVariantList params;
        if (reconciled)
            params.append(gUserID);
        params << gTenantID << accountHeadId;
        for (const qint64 id : chunk)
            params.append(id);
        const QString sql = QStringLiteral("UPDATE tbl_Ledger SET %1 WHERE TenantID = ? AND AccountHeadID = ? AND %2 "
                                           "AND LedgerID IN (%3)")
                                .arg(set, differs, QStringList(chunk.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        int rows = 0;
        if (!gConn.Execute(sql, params, error, &rows))
            return false;
        *updated += rows;
    }
    return true;
}

} // namespace

bool LoadStatement(int accountHeadId, const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    *statement = {};
    if (accountHeadId <= 0 || !mdlLedgerLookup::IsCashBankAccount(accountHeadId)) {
        *error = kSelectAccountText;
        return false;
    }
    if (!mdlBankBook::LoadBook(accountHeadId, from, to, &statement->book, error))
        return false;
    for (const mdlBankBook::Entry& e : statement->book.entries)
        (e.reconciled ? statement->reconciled : statement->unreconciled) += e.debit - e.credit;
    statement->total = statement->book.Net();
    return true;
}

bool SaveReconciliation(int accountHeadId, const QList<Mark>& marks, int* updated, QString* error)
{
    *updated = 0;
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBankReconSave)) {
        *error = QStringLiteral("Access Denied");
        return false;
    }
    if (accountHeadId <= 0 || !mdlLedgerLookup::IsCashBankAccount(accountHeadId)) {
        *error = kSelectAccountText;
        return false;
    }
    QList<qint64> marked;
    QList<qint64> cleared;
    for (const Mark& m : marks)
        (m.reconciled ? marked : cleared).append(m.ledgerId);

    db::Transaction tx(gConn);
    int reconciled = 0;
    int unreconciled = 0;
    if (!tx.Active() || !ApplyMark(accountHeadId, true, marked, &reconciled, error)
        || !ApplyMark(accountHeadId, false, cleared, &unreconciled, error)) {
        if (error->isEmpty())
            *error = gConn.LastError();
        return false;
    }
    if (reconciled + unreconciled > 0)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_AccountHead"), QStringLiteral("RECONCILE"), accountHeadId,
                                   accountHeadId,
                                   QStringLiteral("Bank reconciliation: %1 entries reconciled, %2 unreconciled")
                                       .arg(reconciled)
                                       .arg(unreconciled));
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return false;
    }
    *updated = reconciled + unreconciled;
    return true;
}

} // namespace mdlBankReconciliation
