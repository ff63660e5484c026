/*
 * Adds period locks, lists them, and passes fiscal-year questions on to mdlFiscalYear. LockPeriod
 * checks the permission first, then looks for the same day, inserts the lock and writes its audit
 * row inside one transaction. Each way out of it other than success shows a message, so a caller
 * needs no message of its own. GetLockHistory instead hands its error back to the caller.
 */
#include "books/mdlPeriodLock.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlFiscalYear.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QLocale>
#include <optional>

namespace mdlPeriodLock {

// Only a day equal to an existing lock date is turned away. With a lock at 31 March, an earlier
// day still adds a row, but opens nothing, since the greatest date decides.
bool LockPeriod(const QDate& lockUpToDate, const QString& reason)
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kPeriodLock)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    QString error;
    db::Transaction tx(gConn);
    int sameDay = 0;
    // When the transaction did not start, the check and the insert are both skipped; `lockId`
    // stays 0 and the common error exit below reports it.
    if (tx.Active()) {
        auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS SameDay FROM tbl_PeriodLock WHERE TenantID = ? "
                                             "AND LockUpToDate = ?"),
                              {gTenantID, db::DateText(lockUpToDate)}, &error);
        if (!rs) {
            MsgBox(QStringLiteral("Lock error: ") + error);
            return false;
        }
        sameDay = rs->Eof() ? 0 : rs->Int(QStringLiteral("SameDay"));
    }
    if (sameDay > 0) {
        MsgBox(QStringLiteral("The period is already locked up to %1; nothing was added.")
                   .arg(QLocale(QLocale::English).toString(lockUpToDate, QStringLiteral("dd-MMM-yyyy"))),
               MsgButtons::OK, MsgIcon::Information);
        return false;
    }
    const qint64 lockId = tx.Active()
        ? gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {gTenantID, db::DateText(lockUpToDate), reason, gUserID}, QStringLiteral("LockID"),
                                  &error)
        : 0;
    bool ok = lockId > 0;
    if (ok) {
        // The audit row swallows its own failure; the lock goes in only with it.
        const int errorsBefore = gConn.ErrorCount();
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_PeriodLock"), QStringLiteral("LOCK"), static_cast<int>(lockId),
                                   static_cast<int>(lockId),
                                   QStringLiteral("Locked up to ") + db::DateText(lockUpToDate));
        // The audit call gives no result here, so a risen error count is the sign that it failed.
        // Commit comes last in the condition: a count going from 3 to 4 leaves the lock
        // uncommitted.
        ok = gConn.ErrorCount() == errorsBefore && tx.Commit();
    }
    if (!ok) {
        // `error` is filled by a failed insert; a failed start, audit row or commit leaves it
        // empty, and the connection's last error is shown.
        MsgBox(QStringLiteral("Lock error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    return true;
}

bool GetLockHistory(QList<LockHistoryRow>* rows, QString* error)
{
    // The user's tenant is tested in the join, not in WHERE, so a lock whose user is not found
    // still appears. Rows are appended without clearing the list, so pass an empty one.
    auto rs = gConn.Query(QStringLiteral("SELECT l.LockID, l.LockUpToDate, l.LockedDate, u.Username, l.Reason "
                                         "FROM tbl_PeriodLock l LEFT JOIN tbl_User u ON u.UserID = l.LockedBy "
                                         "AND u.TenantID = l.TenantID WHERE l.TenantID = ? ORDER BY l.LockID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("LockID")), rs->Date(QStringLiteral("LockUpToDate")),
                      rs->DateTime(QStringLiteral("LockedDate")), rs->Text(QStringLiteral("Username")),
                      rs->Text(QStringLiteral("Reason"))});
    return true;
}

int FiscalYearStartMonth()
{
    return mdlFiscalYear::StartMonth();
}

QString GetFiscalYearLabel(const QDate& date)
{
    // Reads the month as an optional to tell a failed read from an unset month. On failure 10
    // February 2025 gives "FY2025", whereas a start in April places it in FY2024-25.
    const std::optional<int> startMonth = mdlFiscalYear::ReadStartMonth();
    if (!startMonth)
        return QStringLiteral("FY") + QString::number(date.year());
    return mdlFiscalYear::Label(date, *startMonth);
}

} // namespace mdlPeriodLock
