/*
 * Builds the SQL that finds drawer movements without ledger rows and books each as a debit and a
 * credit. The small helpers return SQL expressions, not values; OutsideTheBooksSql puts them
 * together into one SELECT, and BookSql wraps that in an INSERT. The fragments share fixed aliases
 * (f for the movement, s for its shift), so they work only inside a query that defines them. Of
 * these functions only CanBook and BookStoredMovements use the database.
 */
#include "mdlDrawerMovementRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"

namespace mdlDrawerMovementRows {

// The key is placed between quotes as it stands, so it must be a plain literal. A blank value
// counts as missing and falls through to the next level, and without a shift s.BranchID is NULL,
// which matches no branch row.
QString SettingSql(const char* key, const QString& tenant)
{
    // The key fills %1 first, leaving %2 and %3 for the branch test and the tenant, so one
    // template serves both levels.
    const QString row = QStringLiteral("NULLIF(TRIM((SELECT v.SettingValue FROM tbl_SystemSettings v WHERE v.TenantID = "
                                       "%3 AND v.SettingKey = '%1' AND %2 ORDER BY v.SettingID LIMIT 1)), '')")
                            .arg(QLatin1String(key));
    return QStringLiteral("COALESCE(%1, %2, NULLIF(TRIM((SELECT MIN(d.DefaultValue) FROM tbl_SettingDefinition d "
                          "WHERE d.SettingKey = '%3')), ''))")
        .arg(row.arg(QStringLiteral("v.BranchID = s.BranchID"), tenant),
             row.arg(QStringLiteral("v.BranchID IS NULL"), tenant), QLatin1String(key));
}

// `name` is an SQL expression, not a bare name. A NULL name matches no row and MIN over no rows is
// NULL, so an empty setting leads to no head.
QString NamedHeadSql(const QString& name, const QString& tenant)
{
    return QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = %2 "
                          "AND h.AccountName = %1)")
        .arg(name, tenant);
}

QString CashHeadSql(const QString& tenant)
{
    // The exact name wins over a lower ID: with head 12 "Cash at Shop" and head 15 "Cash in Hand"
    // the result is 15. An IsActive of NULL counts as active.
    return QStringLiteral("COALESCE((SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = %1 "
                          "AND COALESCE(h.IsActive, 1) = 1 AND UPPER(h.AccountName) = 'CASH IN HAND'), "
                          "(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = %1 "
                          "AND COALESCE(h.IsActive, 1) = 1 AND UPPER(h.AccountName) LIKE 'CASH%'))")
        .arg(tenant);
}

QString OutsideTheBooksSql(const QString& condition)
{
    const QString tenant = QStringLiteral("f.TenantID");
    const QString type = QStringLiteral("UPPER(f.FlowType)");
    // A movement after midnight still belongs to the day its shift was opened; one without a shift
    // falls back to its own creation date.
    const QString day = mdlLedgerDay::DaySql(QStringLiteral("COALESCE(s.OpenedDate, f.CreatedDate)"));
    const QString other = QStringLiteral("CASE WHEN %1 = 'EXPENSE' THEN %2 ELSE %3 END")
                              .arg(type,
                                   NamedHeadSql(QStringLiteral("COALESCE(%1, 'Petty Cash Expenses')")
                                                    .arg(SettingSql("POS_EXPENSE_ACCOUNT", tenant)),
                                                tenant),
                                   NamedHeadSql(SettingSql("POS_SAFE_ACCOUNT", tenant), tenant));
    // An expense with the reason "Tea" reads "POS Expense - Tea". The COALESCE matters because
    // joining a NULL reason would make the whole text NULL.
    const QString narration = QStringLiteral("SUBSTR(CASE %1 WHEN 'EXPENSE' THEN 'POS Expense' WHEN 'PAY_IN' THEN "
                                             "'POS Pay-In' ELSE 'POS Cash Drop' END || CASE WHEN COALESCE(f.Reason, '') "
                                             "= '' THEN '' ELSE ' - ' || f.Reason END, 1, 250)")
                                  .arg(type);
    // A drop or pay-in stays off the books while the tenant keeps no safe apart from the drawer.
    const QString booked = QStringLiteral("(%1 = 'EXPENSE' OR %2 IS NOT NULL)").arg(type, SettingSql("POS_SAFE_ACCOUNT", tenant));
    // The condition stands in parentheses so that an OR in it cannot bypass the other tests.
    // Existing ledger rows exclude a movement, which makes a second run harmless. A lock up to the
    // 31st shuts out a movement of the 31st, but not one of the 1st after it.
    return QStringLiteral("SELECT f.CashFlowID, f.TenantID, s.BranchID, %1 AS Day, f.CreatedDate, f.CreatedBy, f.Amount, "
                          "%2 AS FlowType, %3 AS Narration, %4 AS CashHead, %5 AS OtherHead "
                          "FROM tbl_POSCashFlow f LEFT JOIN tbl_POSShift s ON s.ShiftID = f.ShiftID "
                          "WHERE (%6) AND %2 IN ('EXPENSE', 'CASH_DROP', 'PAY_IN') AND %7 "
                          "AND NOT EXISTS (SELECT 1 FROM tbl_Ledger g WHERE g.TenantID = f.TenantID AND g.RefType = '%8' "
                          "AND g.RefID = f.CashFlowID) AND NOT EXISTS (SELECT 1 FROM tbl_PeriodLock k "
                          "WHERE k.TenantID = f.TenantID AND k.LockUpToDate >= %1)")
        .arg(day, type, narration, CashHeadSql(tenant), other, condition, booked, kLedgerRef);
}

// Side 1 is the debit row and side 0 the credit row. A pay-in of 500 debits the cash head and
// credits the other head with 500; an expense of 200 debits the other head and credits the cash
// head. Both rows come from one statement, so the two sides carry the same amount.
QString BookSql(const QString& condition)
{
    // Into the drawer for a pay-in, out of it otherwise; a movement between one head and itself is none.
    return QStringLiteral(
               "INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Description, Narration, AddedBy) "
               "SELECT m.TenantID, m.BranchID, m.Day, m.CreatedDate, CASE WHEN x.Side = CASE WHEN m.FlowType = 'PAY_IN' "
               "THEN 1 ELSE 0 END THEN m.CashHead ELSE m.OtherHead END, CASE WHEN x.Side = 1 THEN m.Amount ELSE 0 END, "
               "CASE WHEN x.Side = 0 THEN m.Amount ELSE 0 END, '%1', m.CashFlowID, '%2', m.Narration, m.CreatedBy "
               "FROM (%3) m CROSS JOIN (SELECT 1 AS Side UNION ALL SELECT 0) x "
               "WHERE m.CashHead IS NOT NULL AND m.OtherHead IS NOT NULL AND m.OtherHead <> m.CashHead")
        .arg(kLedgerRef, kDatabaseRows, OutsideTheBooksSql(condition));
}

// Matching on the Description spares the writer's own rows: when it posts its second row, the
// first one stays. The statement ends in a semicolon so it can stand among others.
QString ReplaceSql(const QString& row)
{
    return QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = %1.TenantID AND RefType = '%2' AND RefID = %1.RefID "
                          "AND Description = '%3';")
        .arg(row, kLedgerRef, kDatabaseRows);
}

bool CanBook()
{
    return db::TableExists(QStringLiteral("tbl_POSCashFlow")) && db::TableExists(QStringLiteral("tbl_PeriodLock"));
}

// The expense test is appended with AND, so a condition containing OR needs its own parentheses.
// CanBook is not asked here; that is up to the caller.
void BookStoredMovements(const QString& movements)
{
    // The safe had no head of its own before the drawer was posted: only expenses left the books.
    const QString all = movements + QStringLiteral(" AND UPPER(f.FlowType) = 'EXPENSE'");
    // The probe repeats the head tests of BookSql, so an expense that lacks a head does not cause
    // a write.
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM (%1) m WHERE m.CashHead IS NOT NULL AND m.OtherHead IS NOT NULL "
                                         "AND m.OtherHead <> m.CashHead LIMIT 1")
                              .arg(OutsideTheBooksSql(all)));
    if (rs && !rs->Eof())
        gConn.Execute(BookSql(all));
}

} // namespace mdlDrawerMovementRows
