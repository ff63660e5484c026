/*
 * Builds the SQL that posts a closed shift's cash variance to tbl_Ledger as a matching debit and
 * credit, and installs it as a trigger. OutsideTheBooksSql selects the shifts still to be posted,
 * BookSql turns each into two rows, and EnsureTriggers has that run when a shift becomes CLOSED. A
 * second trigger removes those rows once a writer posts its own for the same shift. Only the
 * Description text tells the two kinds apart, so insert, delete and trigger condition must use the
 * same constant.
 */
#include "mdlShiftVarianceRows.h"
#include "mdlBothTriggers.h"
#include "mdlDrawerMovementRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"

namespace mdlShiftVarianceRows {

namespace {

const QString kCloseTrigger = QStringLiteral("TR_POSShift_VarianceBooks");
const QString kRowsTrigger = QStringLiteral("TR_Ledger_VarianceRows");

// For a ledger row (alias `row`) a writer posts for a variance: removes the database's rows of it.
QString ReplaceSql(const QString& row)
{
    // Without the Description test the delete could also take the writer's own rows of the same
    // shift.
    return QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = %1.TenantID AND RefType = '%2' AND RefID = %1.RefID "
                          "AND Description = '%3';")
        .arg(row, kLedgerRef, kDatabaseRows);
}

} // namespace

QString OutsideTheBooksSql(const QString& condition)
{
    const QString tenant = QStringLiteral("s.TenantID");
    // The opening decides the day, and the closing stands in only where no opening is recorded.
    const QString day = mdlLedgerDay::DaySql(QStringLiteral("COALESCE(s.OpenedDate, s.ClosedDate)"));
    const QString overShort = mdlDrawerMovementRows::NamedHeadSql(
        QStringLiteral("COALESCE(%1, 'Cash Over/Short')")
            .arg(mdlDrawerMovementRows::SettingSql("POS_OVER_SHORT_ACCOUNT", tenant)),
        tenant);
    // The condition is put in parentheses so that an OR in it cannot bypass the other tests. A
    // lock up to 31 March keeps out a shift of 31 March but not one of 1 April.
    return QStringLiteral("SELECT s.ShiftID, s.TenantID, s.BranchID, %1 AS Day, s.ClosedDate, s.CashierUserID, "
                          "ABS(s.Variance) AS Amount, CASE WHEN s.Variance > 0 THEN 1 ELSE 0 END AS Over, "
                          "%2 AS CashHead, %3 AS OverShortHead FROM tbl_POSShift s "
                          "WHERE (%4) AND s.Status = 'CLOSED' AND COALESCE(s.Variance, 0) <> 0 "
                          "AND NOT EXISTS (SELECT 1 FROM tbl_Ledger g WHERE g.TenantID = s.TenantID AND g.RefType = '%5' "
                          "AND g.RefID = s.ShiftID) AND NOT EXISTS (SELECT 1 FROM tbl_PeriodLock k "
                          "WHERE k.TenantID = s.TenantID AND k.LockUpToDate >= %1)")
        .arg(day, mdlDrawerMovementRows::CashHeadSql(tenant), overShort, condition, kLedgerRef);
}

// Side 1 is the debit row and side 0 the credit row; the side equal to Over goes to the cash head.
// A variance of -50 gives Amount 50 and Over 0, so over/short is debited 50 and cash credited 50.
// A variance of 20 gives Over 1, so cash is debited 20 and over/short credited 20.
QString BookSql(const QString& condition)
{
    // An overage into the drawer, a shortage out of it; a head against itself is no movement.
    return QStringLiteral(
               "INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Description, Narration, AddedBy) "
               "SELECT m.TenantID, m.BranchID, m.Day, m.ClosedDate, CASE WHEN x.Side = m.Over THEN m.CashHead "
               "ELSE m.OverShortHead END, CASE WHEN x.Side = 1 THEN m.Amount ELSE 0 END, "
               "CASE WHEN x.Side = 0 THEN m.Amount ELSE 0 END, '%1', m.ShiftID, '%2', "
               "CASE WHEN m.Over = 1 THEN 'POS Cash Over' ELSE 'POS Cash Short' END, m.CashierUserID "
               "FROM (%3) m CROSS JOIN (SELECT 1 AS Side UNION ALL SELECT 0) x "
               "WHERE m.CashHead IS NOT NULL AND m.OverShortHead IS NOT NULL AND m.OverShortHead <> m.CashHead")
        .arg(kLedgerRef, kDatabaseRows, OutsideTheBooksSql(condition));
}

void EnsureTriggers()
{
    using mdlBothTriggers::TriggerExists;
    if (!db::TableExists(QStringLiteral("tbl_POSShift")) || !db::TableExists(QStringLiteral("tbl_PeriodLock")))
        return;
    if (!TriggerExists(kRowsTrigger)) {
        // A row with a NULL Description counts as a writer's own.
        const QString own = QStringLiteral("NEW.RefType = '%1' AND COALESCE(NEW.Description, '') <> '%2'")
                                .arg(kLedgerRef, kDatabaseRows);
        mdlBothTriggers::CreateReplacingTrigger(kRowsTrigger, QStringLiteral("fn_ledger_variancerows"), own,
                                                ReplaceSql(QStringLiteral("NEW")));
    }
    if (TriggerExists(kCloseTrigger))
        return;
    // Fires on the change to CLOSED only, so saving an already closed shift again does not book
    // it. BookSql ends without a semicolon, which is added here for the trigger body.
    mdlBothTriggers::CreateAfterTrigger(kCloseTrigger, QStringLiteral("fn_posshift_variancebooks"),
                                        QStringLiteral("UPDATE OF Status ON tbl_POSShift"),
                                        QStringLiteral("NEW.Status = 'CLOSED' AND COALESCE(OLD.Status, '') <> 'CLOSED'"),
                                        BookSql(QStringLiteral("s.ShiftID = NEW.ShiftID")) + QLatin1Char(';'));
}

} // namespace mdlShiftVarianceRows
