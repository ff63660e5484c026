#include "reports/mdlMonthBalances.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlLedgerMonthTriggers.h"

namespace mdlMonthBalances {

namespace {

using mdlLedgerMonthTriggers::MonthStartSql;

QDate MonthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

// The first month not kept, or invalid.
QDate FirstNotKept()
{
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT ") + LastKeptMonthSql(&params) + QStringLiteral(" AS LastMonth"),
                          params);
    if (!rs || rs->Eof())
        return {};
    const QDate last = rs->Date(QStringLiteral("LastMonth"));
    return last.isValid() ? last.addMonths(1) : QDate();
}

// The month of the current tenant's first dated row, or invalid.
QDate FirstMonth()
{
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(%1) AS FirstDay FROM tbl_Ledger l WHERE l.TenantID = ?")
                              .arg(mdlLedger::BusinessDaySql()),
                          {gTenantID});
    if (!rs || rs->Eof())
        return {};
    const QDate first = rs->Date(QStringLiteral("FirstDay"));
    return first.isValid() ? MonthOf(first) : QDate();
}

// No posting is written while the months are summed, and one reader sums them at a time; a
// writer holding the ledger long leaves them to a later read. The ledger first: a writer's
// trigger takes the months' table while it holds the ledger.
bool HoldTheLedger()
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true; // the transaction began as the only writer
    return gConn.Execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"))
        && gConn.Execute(QStringLiteral("LOCK TABLE tbl_Ledger IN SHARE MODE"))
        && gConn.Execute(QStringLiteral("LOCK TABLE tbl_LedgerMonth IN EXCLUSIVE MODE"));
}

// The months [from, before) of the current tenant's heads, and each month's mark.
bool Keep(const QDate& from, const QDate& before)
{
    const QString day = mdlLedger::BusinessDaySql(QStringLiteral("r"));
    const QString month = MonthStartSql(day);
    if (!gConn.Execute(
            QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, Credit) "
                           "SELECT r.TenantID, %1, r.AccountHeadID, SUM(COALESCE(r.Debit, 0)), SUM(COALESCE(r.Credit, 0)) "
                           "FROM tbl_AccountHead h JOIN tbl_Ledger r ON r.TenantID = h.TenantID "
                           "AND r.AccountHeadID = h.AccountHeadID AND %2 >= ? AND %2 < ? "
                           "WHERE h.TenantID = ? AND h.AccountHeadID <> 0 GROUP BY r.TenantID, %1, r.AccountHeadID")
                .arg(month, day),
            {db::DateText(from), db::DateText(before), gTenantID}))
        return false;
    QStringList marks;
    QVariantList params;
    for (QDate m = from; m < before; m = m.addMonths(1)) {
        marks << QStringLiteral("(?, ?, 0, 0, 0)");
        params << gTenantID << db::DateText(m);
    }
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, "
                                        "Credit) VALUES ")
                             + marks.join(QStringLiteral(", ")),
                         params);
}

} // namespace

QString LastKeptMonthSql(QVariantList* params)
{
    params->append(gTenantID);
    return QStringLiteral("(SELECT MAX(k.MonthStart) FROM tbl_LedgerMonth k WHERE k.TenantID = ? AND k.AccountHeadID = 0)");
}

QDate KeepMonthsBefore(const QDate& upTo)
{
    if (!upTo.isValid())
        return {};
    // Whether the triggers stand and what is kept, in one question.
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS Standing, %2 AS LastMonth")
                              .arg(mdlLedgerMonthTriggers::TriggersStandSql(), LastKeptMonthSql(&params)),
                          params);
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Standing")) != 1)
        return {};
    const QDate lastKept = rs->Date(QStringLiteral("LastMonth"));
    const QDate kept = lastKept.isValid() ? lastKept.addMonths(1) : QDate();
    const QDate limit = qMin(MonthOf(upTo), MonthOf(QDate::currentDate()));
    if ((kept.isValid() && kept >= limit) || gConn.TransactionDepth() > 0)
        return kept;
    // A year at a time: the clerks' postings wait for one year's sums at most, never ten.
    QDate done = kept;
    for (;;) {
        db::Transaction tx(gConn);
        if (!tx.Active() || !HoldTheLedger())
            return done;
        // Another reader may have kept them meanwhile.
        const QDate since = FirstNotKept();
        const QDate from = since.isValid() ? since : FirstMonth();
        if (!from.isValid() || from >= limit)
            return since;
        const QDate to = qMin(from.addMonths(12), limit);
        if (!Keep(from, to) || !tx.Commit())
            return done;
        done = to;
        if (to >= limit)
            return limit;
    }
}

} // namespace mdlMonthBalances
