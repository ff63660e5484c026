/*
 * Fills and corrects LedgerDate on stored ledger rows with set-wide SQL updates. DateUndatedRows
 * covers the rows of a caller's condition; DateRowsByTheirDocuments runs it over the whole ledger,
 * then corrects the ticket settlement rows.
 */
#include "mdlLedgerDays.h"
#include "mdlStartupStep.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"

namespace mdlLedgerDays {

void DateUndatedRows(const QString& rows)
{
    mdlStartupStep::UpdateWhereNeeded(QStringLiteral("tbl_Ledger"),
                                      QStringLiteral("LedgerDate = ") + mdlLedgerDay::DaySql(QStringLiteral("EntryDate")),
                                      rows + QStringLiteral(" AND LedgerDate IS NULL AND EntryDate IS NOT NULL"));
}

void DateRowsByTheirDocuments()
{
    // Must come first: the update below compares with <>, which is not true of a NULL LedgerDate.
    DateUndatedRows(mdlStartupStep::kEveryRow);
    const QString settled = QStringLiteral("(SELECT %1 FROM tbl_TicketSettlement s WHERE s.InvoiceID = tbl_Ledger.RefID "
                                           "AND s.TenantID = tbl_Ledger.TenantID)")
                                .arg(mdlLedgerDay::DaySql(QStringLiteral("MIN(s.SettleDate)")));
    // Both days are held against the lock: with a lock up to 31 March, a row of 2 April settled on
    // 30 March stays put.
    gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET LedgerDate = %1 WHERE RefType = 'TICKET_SETTLE' "
                                 "AND %1 IS NOT NULL AND LedgerDate <> %1 "
                                 "AND NOT EXISTS (SELECT 1 FROM tbl_PeriodLock k WHERE k.TenantID = tbl_Ledger.TenantID "
                                 "AND (k.LockUpToDate >= tbl_Ledger.LedgerDate OR k.LockUpToDate >= %1))")
                      .arg(settled));
}

} // namespace mdlLedgerDays
